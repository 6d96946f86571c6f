// Identifiers of the reference dialog's resource, shared by the resource
// script and the dialog code.
#pragma once

#define IDD_R8EDITSFC_DLGREF 134
#define IDC_R8EDITSFC_SPIN 1009
#define IDC_R8EDITSFC_NUMBER 1010
