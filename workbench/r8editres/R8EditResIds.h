// Resource identifiers of the shared-dialog library.
#pragma once

#define IDD_SELBLOCK 100
#define IDC_BLOCKLIST 101
#define IDC_BLOCKINFO 102
#define IDD_VARPROPS 200
#define IDC_VARLIST 201
#define IDC_VARTYPE 202
#define IDC_VARINPUT 203
#define IDC_VAROUTPUT 204
#define IDC_VARCOMMENT 205
#define IDC_VARSTATUS 206
