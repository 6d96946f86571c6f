// The command set shared by the editor family, one row per command:
//   ROW(id, Name, "return type", Route, "TYPE name[=default]"...)
// and GAP(id) for an identifier without a command. The table the help and
// interface commands print, the name lookup, the kit's header and the dispatch
// to the window's operation of the same name are all expanded from this list;
// parameter texts are printed as they stand, blanks around "=" included. A new
// command is one row here and one operation on the window.
#pragma once

// clang-format off
#define R8_COMMAND_LIST(ROW, GAP) \
    ROW(0, Help, "LPCSTR", Frame, "LPCSTR szCsvFile = NULL") \
    ROW(1, SetEnable, "void", Plain, "BOOL bEnable=TRUE") \
    ROW(2, IsEnable, "BOOL", Plain) \
    ROW(3, SetReadOnly, "void", Plain, "BOOL bReadOnly=TRUE") \
    ROW(4, IsReadOnly, "BOOL", Plain) \
    ROW(5, SetModified, "void", Plain, "BOOL bModified=TRUE") \
    ROW(6, IsModified, "BOOL", Plain) \
    ROW(7, IsEmpty, "BOOL", Plain) \
    ROW(8, SetDebug, "void", Plain, "BOOL bDebug=TRUE") \
    ROW(9, SetProjectPath, "BOOL", Plain, "LPCSTR szProjectPath") \
    ROW(10, CanCut, "BOOL", Plain) \
    ROW(11, Cut, "void", Plain) \
    ROW(12, CanClear, "BOOL", Base) \
    ROW(13, Clear, "void", Plain) \
    ROW(14, CanCopy, "BOOL", Plain) \
    ROW(15, Copy, "void", Plain) \
    ROW(16, CanPaste, "BOOL", Plain) \
    ROW(17, Paste, "void", Plain) \
    ROW(18, CanUndo, "BOOL", Plain) \
    ROW(19, Undo, "void", Plain) \
    ROW(20, CanRedo, "BOOL", Plain) \
    ROW(21, Redo, "void", Plain) \
    ROW(22, CanSelectAll, "BOOL", Plain) \
    ROW(23, SelectAll, "void", Plain) \
    ROW(24, CanSave, "BOOL", Plain) \
    ROW(25, Save, "void", Plain, "LPCSTR szPath") \
    ROW(26, Load, "void", Plain, "LPCSTR szPath") \
    ROW(27, InsertFile, "void", Plain, "LPCSTR szPath") \
    ROW(28, SetText, "void", Plain, "LPCSTR szText") \
    ROW(29, GetText, "LPCSTR", Plain) \
    ROW(30, GetTextLenght, "int", Plain) \
    ROW(31, FocusGroup, "BOOL", Plain, "LPCSTR szGroup") \
    ROW(32, FilterGroup, "BOOL", Plain, "LPCSTR szGroup") \
    ROW(33, GetSelGroupName, "LPCSTR", Plain) \
    ROW(34, GetGroupID, "DWORD", Plain) \
    ROW(35, SetSyntaxColoring, "void", Plain, "BOOL bSet=TRUE") \
    ROW(36, LocateError, "void", Plain, "LPCSTR szError") \
    ROW(37, EmptyUndoStack, "void", Plain) \
    ROW(38, SetID, "void", Plain, "DWORD dwID") \
    ROW(39, CanInsertSymbol, "BOOL", Plain) \
    ROW(40, InsertSymbol, "void", Plain) \
    ROW(41, SetTab, "int", Plain, "int iTab") \
    ROW(42, CanSetZoom, "BOOL", Plain) \
    ROW(43, SetZoom, "void", Plain, "int iDir", "int iRatio=0") \
    ROW(44, CanSetGrid, "BOOL", Plain) \
    ROW(45, SetGrid, "void", Plain, "BOOL bGrid=TRUE") \
    ROW(46, FindReplace, "long", Plain, "LPCSTR szFind", "LPCSTR szReplace", "DWORD dwCommand", "DWORD dwFlags", "HWND hListBox = NULL") \
    ROW(47, Goto, "void", Base, "LPCSTR szGoto") \
    ROW(48, GetCurPos, "long", Plain) \
    ROW(49, IsCheck, "BOOL", Plain) \
    ROW(50, CanCheck, "BOOL", Plain) \
    ROW(51, Check, "BOOL", Plain, "int iLevel") \
    ROW(52, CanFormatProgram, "BOOL", Plain) \
    ROW(53, FormatProgram, "void", Plain) \
    ROW(54, CanViewInfo, "BOOL", Plain) \
    ROW(55, ViewInfo, "void", Plain) \
    ROW(56, CanInsertFile, "BOOL", Plain) \
    ROW(57, GetSelTextLength, "int", Plain) \
    ROW(58, GetSelText, "LPCSTR", Plain) \
    ROW(59, PaintToDC, "int", Base, "HDC hDC", "int iLeft", "int iTop", "int iRight", "int iBottom") \
    ROW(60, SetBGColor, "void", Plain, "COLORREF rgbColor") \
    ROW(61, SetCurrentFB, "BOOL", Plain, "LPCSTR szName", "DWORD dwID", "int nbIn", "int nbOut", "BOOL bInstanciable", "BOOL bDBObject") \
    ROW(62, CanInsertFB, "BOOL", Plain) \
    ROW(63, InsertFB, "void", Plain) \
    ROW(64, SetFB, "void", Plain, "LPCSTR szName", "DWORD dwID", "int nbIn", "int nbOut", "BOOL bInstanciable", "BOOL bDBObject") \
    ROW(65, GetFB, "LPCSTR", Plain) \
    ROW(66, GetSymbolName, "LPCSTR", Plain) \
    ROW(67, GetTypeName, "LPCSTR", Plain) \
    ROW(68, GetFirstChar, "TCHAR", Plain) \
    ROW(69, IsGridVisible, "BOOL", Plain) \
    ROW(70, EnableDragnDrop, "BOOL", Plain, "BOOL bEnable=TRUE") \
    ROW(71, UndoRedoSize, "int", Plain, "int iSize") \
    ROW(72, KeepFBDSelect, "void", Plain, "BOOL bKeep=TRUE") \
    ROW(73, CopyBitmap, "BOOL", Plain, "BOOL bSet=TRUE") \
    ROW(74, PromptVarname, "BOOL", Plain, "BOOL bSet=TRUE") \
    ROW(75, PromptInstance, "BOOL", Plain, "BOOL bSet=TRUE") \
    ROW(76, EnablePulse, "BOOL", Plain, "BOOL bSet=TRUE") \
    ROW(77, SetVertVarSize, "void", Plain, "int iSize") \
    ROW(78, SetHorzVarSize, "void", Plain, "int iSize") \
    ROW(79, SetPageWidth, "int", Plain, "int iWidth") \
    ROW(80, SetContents, "int", Plain, "int iContentType", "LPCSTR szQualifPrefix") \
    ROW(81, PrintSetProperty, "BOOL", Plain, "int iProperty", "DWORD_PTR dwValue") \
    ROW(82, PrintGetNbVertFolio, "int", Plain) \
    ROW(83, PrintGetNbHorzFolio, "int", Plain) \
    ROW(84, PrintGetFolio, "BOOL", Base, "int iX", "int iY") \
    ROW(85, PrintFolio, "void", Base, "int iX", "int iY", "LPCSTR szFile") \
    ROW(86, GetCellHeight, "int", Plain) \
    ROW(87, GetCellWidth, "int", Plain) \
    ROW(88, SetCellHeight, "void", Plain, "int iHeight") \
    ROW(89, SetCellWidth, "void", Plain, "int iWidth") \
    ROW(90, DisplayFBDOrder, "void", Plain) \
    ROW(91, CanChangeProperties, "BOOL", Plain) \
    ROW(92, SetProperties, "BOOL", Plain, "void* pProperties") \
    ROW(93, GetProperties, "BOOL", Plain, "void* pProperties") \
    ROW(94, EnsureSelVisible, "void", Plain) \
    ROW(95, AlignCoils, "void", Plain) \
    ROW(96, CanAlignCoils, "BOOL", Plain) \
    ROW(97, CanDisplayFBDOrder, "BOOL", Plain) \
    ROW(98, CanInsertText, "BOOL", Plain) \
    ROW(99, InsertText, "void", Base, "int iX", "int iY", "LPCSTR szText") \
    ROW(100, PrintGetNbSymbols, "int", Base, "int iX", "int iY") \
    ROW(101, PrintGetSymbols, "LPCSTR", Base, "int iX", "int iY") \
    ROW(102, WrapRungs, "void", Plain) \
    ROW(103, SummaryPrint, "BOOL", Base, "BOOL bAll", "HDC hDC") \
    ROW(104, AutoDeclareInst, "BOOL", Plain, "BOOL bSet=TRUE") \
    ROW(105, SetWidthSummaryPrint, "int", Plain, "int iWidth") \
    ROW(106, SetHeightSummaryPrint, "int", Plain, "int iHeight") \
    GAP(107) \
    ROW(108, HasSelection, "BOOL", Plain) \
    ROW(109, CanInsertContactBefore, "BOOL", Plain) \
    ROW(110, InsertContactBefore, "void", Plain) \
    ROW(111, CanInsertContactAfter, "BOOL", Plain) \
    ROW(112, InsertContactAfter, "void", Plain) \
    ROW(113, CanInsertContactParallel, "BOOL", Plain) \
    ROW(114, InsertContactParallel, "void", Plain) \
    ROW(115, CanInsertCoil, "BOOL", Plain) \
    ROW(116, InsertCoil, "void", Plain) \
    ROW(117, CanInsertFBBefore, "BOOL", Plain) \
    ROW(118, InsertFBBefore, "void", Plain) \
    ROW(119, CanInsertFBAfter, "BOOL", Plain) \
    ROW(120, InsertFBAfter, "void", Plain) \
    ROW(121, CanInsertFBParallel, "BOOL", Plain) \
    ROW(122, InsertFBParallel, "void", Plain) \
    ROW(123, CanInsertJump, "BOOL", Plain) \
    ROW(124, InsertJump, "void", Plain) \
    ROW(125, CanInsertRung, "BOOL", Plain) \
    ROW(126, InsertRung, "void", Plain) \
    ROW(127, CanInsertComment, "BOOL", Plain) \
    ROW(128, InsertComment, "void", Plain) \
    ROW(129, CanInsertHorz, "BOOL", Plain) \
    ROW(130, InsertHorz, "void", Plain) \
    ROW(131, EnableSyntax, "void", Plain, "BOOL bEnable=TRUE") \
    ROW(132, Lock, "void", Plain, "BOOL bLock=TRUE") \
    ROW(133, CanInsert, "BOOL", Plain) \
    ROW(134, InsertStep, "void", Plain) \
    ROW(135, InsertTrans, "void", Plain) \
    ROW(136, InsertMainDiv, "void", Plain) \
    ROW(137, InsertDiv, "void", Plain) \
    ROW(138, InsertCnv, "void", Plain) \
    ROW(139, InsertMacro, "void", Plain) \
    ROW(140, InsertMacroBody, "void", Plain) \
    ROW(141, CanSwapStyle, "BOOL", Plain) \
    ROW(142, SwapStyle, "void", Plain) \
    ROW(143, InsertInitStep, "void", Plain) \
    ROW(144, GetTransCode, "LPCSTR", FixedArguments, "int iRef") \
    ROW(145, GetTransNote, "LPCSTR", FixedArguments, "int iRef") \
    ROW(146, SetTransNote, "void", FixedArguments, "int iRef", "LPCSTR szCode") \
    ROW(147, GetStepCode_Def, "LPCSTR", FixedArguments, "int iRef") \
    ROW(148, SetStepCode_Def, "void", FixedArguments, "int iRef", "LPCSTR szCode") \
    ROW(149, GetStepCode_P1, "LPCSTR", FixedArguments, "int iRef") \
    ROW(150, SetStepCode_P1, "void", FixedArguments, "int iRef", "LPCSTR szCode") \
    ROW(151, GetStepCode_N, "LPCSTR", FixedArguments, "int iRef") \
    ROW(152, SetStepCode_N, "void", FixedArguments, "int iRef", "LPCSTR szCode") \
    ROW(153, GetStepCode_P0, "LPCSTR", FixedArguments, "int iRef") \
    ROW(154, SetStepCode_P0, "void", FixedArguments, "int iRef", "LPCSTR szCode") \
    ROW(155, GetStepNote, "LPCSTR", FixedArguments, "int iRef") \
    ROW(156, SetStepNote, "void", FixedArguments, "int iRef", "LPCSTR szCode") \
    ROW(157, IsSelStep, "long", Plain) \
    ROW(158, IsSelTrans, "long", Plain) \
    ROW(159, GetSelRefNum, "long", Plain) \
    ROW(160, LockStep, "void", FixedArguments, "BOOL bLock", "int iRef") \
    ROW(161, LockTrans, "void", FixedArguments, "BOOL bLock", "int iRef") \
    ROW(162, EnterSelRef, "void", Plain) \
    ROW(163, CanEnterSelRef, "BOOL", Plain) \
    ROW(164, CanEditSelCode, "BOOL", Plain) \
    ROW(165, GetStepLanguageP1, "int", FixedArguments, "int iRef") \
    ROW(166, GetStepLanguageN, "int", FixedArguments, "int iRef") \
    ROW(167, GetStepLanguageP0, "int", FixedArguments, "int iRef") \
    ROW(168, GetTransLanguage, "int", FixedArguments, "int iRef") \
    ROW(169, SetNoteDisplay, "void", Plain, "BOOL bSet=TRUE") \
    ROW(170, GetNoteDisplay, "BOOL", Plain) \
    ROW(171, CanRenumber, "BOOL", Plain) \
    ROW(172, Renumber, "void", Plain) \
    ROW(173, NextPosItem, "long", Plain, "BOOL bLoop=TRUE") \
    ROW(174, ActiveStep, "void", Plain, "int iRef") \
    ROW(175, IsStep, "long", Plain, "int iX", "int iY") \
    ROW(176, IsTrans, "long", Plain, "int iX", "int iY") \
    ROW(177, CanSetTab, "BOOL", Plain) \
    ROW(178, EnableCopy, "BOOL", Plain, "BOOL bEnable=TRUE") \
    ROW(179, SetTransCode, "void", FixedArguments, "int iRef", "LPCSTR szCode") \
    ROW(180, GetZoom, "int", Plain) \
    ROW(181, FocusVar, "BOOL", Plain, "LPCSTR szVar") \
    ROW(182, IsStepLock, "BOOL", FixedArguments, "int iRef") \
    ROW(183, IsTransLock, "BOOL", FixedArguments, "int iRef") \
    ROW(184, GetSymbolPos, "long", Plain, "LPCSTR szSymbol") \
    ROW(185, IsDebug, "BOOL", Plain) \
    ROW(186, ResetStepPos, "void", Plain) \
    ROW(187, SetStepPos, "void", Plain, "int iRef", "int iPos") \
    ROW(188, RemoveAllBkp, "void", Plain) \
    ROW(189, SetBkp, "void", Plain, "LPCSTR szLocation") \
    ROW(190, GetCaret, "long", Plain) \
    ROW(191, HasBreakpoint, "BOOL", Plain) \
    ROW(192, SetInstance, "void", Plain, "LPCSTR szInstance") \
    ROW(193, SetParent, "void", Plain, "LPCSTR szParent") \
    ROW(194, LoadExpand, "void", Plain) \
    ROW(195, SaveExpand, "void", Plain) \
    ROW(196, ReloadBitmap, "BOOL", Plain) \
    ROW(197, CanAlign, "BOOL", Plain) \
    ROW(198, Align, "void", Plain) \
    ROW(199, GetNbItem, "int", Plain) \
    ROW(200, GetZOrderStruct, "BOOL", Plain, "void* pZOrder") \
    ROW(201, CanMoveTop, "BOOL", Plain) \
    ROW(202, MoveTop, "void", Plain) \
    ROW(203, CanMoveBottom, "BOOL", Plain) \
    ROW(204, MoveBottom, "void", Plain) \
    ROW(205, CanResize, "BOOL", Plain) \
    ROW(206, Resize, "void", Plain, "int iWidth", "int iHeight") \
    ROW(207, GetSelSize, "long", Plain) \
    ROW(208, GetSelPos, "long", Plain) \
    ROW(209, NewFile, "void", Plain) \
    ROW(210, CanSwapItemStyle, "BOOL", Plain) \
    ROW(211, SwapItemStyle, "void", Plain) \
    ROW(212, CanChangeBkColor, "BOOL", Plain) \
    ROW(213, ChangeBkColor, "void", Plain, "COLORREF rgbColor") \
    ROW(214, GetParent, "LPCSTR", Plain) \
    ROW(215, GetInstance, "LPCSTR", Plain) \
    ROW(216, HideScroll, "BOOL", Plain, "BOOL bHide=TRUE") \
    ROW(217, SetTimer, "void", Plain) \
    ROW(218, SelectItem, "BOOL", Plain, "DWORD dwID") \
    ROW(219, GetItemID, "DWORD", Plain) \
    ROW(220, MoveBefore, "BOOL", Plain, "DWORD dwID") \
    ROW(221, MoveAfter, "BOOL", Plain, "DWORD dwID") \
    ROW(222, CanActivate, "BOOL", Plain) \
    ROW(223, GetActivation, "BOOL", Plain) \
    ROW(224, SetActivation, "void", Plain, "BOOL bActive=TRUE") \
    GAP(225) \
    ROW(226, SetUserID, "void", Plain, "DWORD dwID") \
    ROW(227, GetLink, "LPCSTR", Plain) \
    ROW(228, SetPrompt, "void", Plain, "LPCSTR szPrompt") \
    ROW(229, GetCommandLine, "LPCSTR", Plain) \
    ROW(230, CanCreateUDFB, "BOOL", Plain) \
    ROW(231, CreateUDFB, "void", Plain) \
    ROW(232, SetValueInText, "void", Plain, "BOOL bSet=TRUE") \
    ROW(233, GotoXY, "void", Plain, "DWORD dwX", "DWORD dwY") \
    ROW(234, GetHeight, "int", Plain) \
    ROW(235, GetWidth, "int", Plain) \
    ROW(236, SaveSel, "void", Plain) \
    ROW(237, RestoreSel, "void", Plain) \
    ROW(238, SetTooltipInfos, "BOOL", Plain, "BOOL bEdit", "str_R8TooltipInfos* pStrTI") \
    ROW(239, GetTreeParent, "HTREEITEM", Plain, "HTREEITEM hItem") \
    ROW(240, FocusTree, "void", Plain) \
    ROW(241, CollapseAll, "void", Plain) \
    ROW(242, ExpandAll, "void", Plain) \
    ROW(243, GetProgramName, "LPCSTR", Plain) \
    ROW(244, SetProgramName, "void", Plain, "LPCSTR szName") \
    ROW(245, CanMoveDown, "BOOL", Plain) \
    ROW(246, MoveDown, "void", Plain) \
    ROW(247, CanMoveUp, "BOOL", Plain) \
    ROW(248, MoveUp, "void", Plain) \
    ROW(249, CanHexDisplay, "BOOL", Plain) \
    ROW(250, IsHexDisplay, "BOOL", Plain) \
    ROW(251, SwapHexDisplay, "void", Plain) \
    ROW(252, CanSort, "BOOL", Plain) \
    ROW(253, Sort, "void", Plain) \
    ROW(254, InsertItem, "HTREEITEM", Plain, "LPCSTR szText", "HTREEITEM hParent = TVI_ROOT", "HTREEITEM hAfter = TVI_LAST") \
    ROW(255, Empty, "void", Plain) \
    ROW(256, CanSaveValues, "BOOL", Plain) \
    ROW(257, SaveValues, "void", Plain) \
    ROW(258, CanSendReceipe, "BOOL", Plain) \
    ROW(259, SendReceipe, "void", Plain) \
    ROW(260, CanRemoveCol, "BOOL", Plain) \
    ROW(261, CanInsertCol, "BOOL", Plain) \
    ROW(262, InsertCol, "int", Plain, "int iCol=R8F_CURRENTCOL", "LPCSTR szCol=NULL", "WORD wColType=NO_TYPE", "WORD wColTypeEx=0") \
    ROW(263, CanRenameCol, "BOOL", Plain) \
    ROW(264, RenameCol, "BOOL", Plain, "int iCol", "LPCSTR szName") \
    ROW(265, CanCopyCol, "BOOL", Plain) \
    ROW(266, CopyCol, "BOOL", Plain, "int iCol=R8F_CURRENTCOL") \
    ROW(267, CanDecrease, "BOOL", Plain) \
    ROW(268, Decrease, "void", Plain) \
    ROW(269, CanIncrease, "BOOL", Plain) \
    ROW(270, Increase, "void", Plain) \
    ROW(271, CanUncheck, "BOOL", Plain) \
    ROW(272, Uncheck, "void", Plain) \
    ROW(273, CanCheckTree, "BOOL", Plain) \
    ROW(274, CheckTree, "void", Plain) \
    ROW(275, ResetValues, "void", Plain) \
    ROW(276, DeselectAll, "void", Plain) \
    ROW(277, CanPrint, "BOOL", Plain) \
    ROW(278, IsPrintText, "BOOL", Plain) \
    ROW(279, IsPrintGraphic, "BOOL", Plain) \
    ROW(280, GetSerialCol, "LPCSTR", Plain) \
    ROW(281, GetSerialExpand, "LPCSTR", Plain) \
    ROW(282, SetSerialCol, "void", Plain, "LPCSTR szSerial") \
    ROW(283, SetSerialExpand, "void", Plain, "LPCSTR szSerial") \
    ROW(284, SetLocalSel, "void", Plain, "BOOL bLocal=TRUE") \
    ROW(285, Expand, "void", Plain, "HTREEITEM hItem") \
    ROW(286, SwapCollapse, "void", Plain, "HTREEITEM hItem") \
    ROW(287, GetEditMode, "int", Plain) \
    ROW(288, SetEditMode, "void", Plain, "int iMode") \
    ROW(289, GetSelVarID, "DWORD", Plain) \
    ROW(290, IsDicoEnable, "BOOL", Plain) \
    ROW(291, ArrangeColumns, "void", Plain) \
    ROW(292, CanInsertStructure, "BOOL", Plain) \
    ROW(293, InsertStructure, "void", Plain) \
    ROW(294, CanMoveStructure, "BOOL", Plain) \
    ROW(295, MoveStructure, "void", Plain) \
    ROW(296, CanEdit, "BOOL", Plain) \
    ROW(297, CanExpand, "BOOL", Plain) \
    ROW(298, Collapse, "void", Plain, "HTREEITEM hItem") \
    ROW(299, CanExpandAll, "BOOL", Plain) \
    ROW(300, CanSwapGlobalRet, "BOOL", Plain) \
    ROW(301, SwapGlobalRet, "void", Plain) \
    ROW(302, GetSelVarName, "LPCSTR", Plain) \
    ROW(303, CanEditProperties, "BOOL", Plain) \
    ROW(304, GetSortedCol, "int", Plain) \
    ROW(305, IsSortAscending, "BOOL", Plain) \
    ROW(306, SetItemText, "BOOL", Plain, "HTREEITEM hItem", "LPCSTR szText") \
    ROW(307, GetItemText, "LPCSTR", Plain, "HTREEITEM hItem") \
    ROW(308, SetColWidth, "BOOL", Plain, "int iCol", "int iWidth") \
    ROW(309, GetFirstItem, "HTREEITEM", Plain) \
    ROW(310, GetNextLineItem, "HTREEITEM", Plain, "HTREEITEM hItem") \
    ROW(311, EVTChanged, "void", Plain, "DWORD dwID") \
    ROW(312, IsLoaded, "BOOL", Plain) \
    ROW(313, IsOutOfDate, "BOOL", Plain) \
    ROW(314, GetProjectPath, "LPCSTR", Plain) \
    ROW(315, LockBinding, "void", Plain, "BOOL bLock=TRUE") \
    ROW(316, RemoveCol, "BOOL", Plain, "int iCol=R8F_CURRENTCOL") \
    ROW(317, Refresh, "void", Plain) \
    ROW(318, GetPrgID, "DWORD", Plain) \
    ROW(319, GetPrgName, "LPCSTR", Plain, "DWORD dwID") \
    ROW(320, CanMovePrg, "BOOL", Plain) \
    ROW(321, MovePrg, "BOOL", Plain, "DWORD dwID", "DWORD dwFolder") \
    ROW(322, CanAddPrg, "BOOL", Plain) \
    ROW(323, AddPrg, "BOOL", Plain, "LPCSTR szName") \
    ROW(324, CanRenamePrg, "BOOL", Plain) \
    ROW(325, CanCmdPrg, "BOOL", Plain) \
    ROW(326, CmdPrg, "BOOL", Plain, "DWORD dwID", "int iCmd") \
    ROW(327, CanOpenPrg, "BOOL", Plain) \
    ROW(328, GetNbPrg, "int", Plain) \
    ROW(329, CanCopyPrg, "BOOL", Plain) \
    ROW(330, GetColWidth, "int", Plain, "int iCol") \
    ROW(331, GetColType, "WORD", Plain, "int iCol") \
    ROW(332, GetExColType, "WORD", Plain, "int iCol") \
    ROW(333, GetSelectedItem, "HTREEITEM", Plain) \
    ROW(334, GetCurrentCol, "int", Plain) \
    ROW(335, GetItemData, "DWORD", Plain, "HTREEITEM hItem") \
    ROW(336, SetItemData, "BOOL", Plain, "HTREEITEM hItem", "DWORD dwData") \
    ROW(337, GetNbCol, "int", Plain) \
    ROW(338, SetItemColor, "BOOL", Plain, "HTREEITEM hItem", "COLORREF rgbColor") \
    ROW(339, GetPrevLineItem, "HTREEITEM", Plain, "HTREEITEM hItem") \
    ROW(340, SetCurrentCol, "BOOL", Plain, "int iCol") \
    ROW(341, SetSortCol, "BOOL", Plain, "int iCol", "BOOL bAscending=TRUE") \
    ROW(342, GetFirstSel, "HTREEITEM", Plain) \
    ROW(343, GetNextSel, "HTREEITEM", Plain, "HTREEITEM hItem") \
    ROW(344, InsertItemEx, "HTREEITEM", Plain, "LPCSTR szText", "HTREEITEM hParent", "DWORD dwData") \
    ROW(345, SetItemBold, "BOOL", Plain, "HTREEITEM hItem", "BOOL bBold=TRUE") \
    ROW(346, SetColItemText, "BOOL", Plain, "HTREEITEM hItem", "int iCol", "LPCSTR szText") \
    ROW(347, SetColItemParam, "BOOL", Plain, "HTREEITEM hItem", "int iCol", "DWORD dwParam") \
    ROW(348, GetColItemParam, "DWORD", Plain, "HTREEITEM hItem", "int iCol") \
    ROW(349, GetColItemText, "LPCSTR", Plain, "HTREEITEM hItem", "int iCol") \
    ROW(350, EnsureVisible, "BOOL", Plain, "HTREEITEM hItem") \
    ROW(351, GetParentItem, "HTREEITEM", Plain, "HTREEITEM hItem") \
    ROW(352, GetPrevSiblingItem, "HTREEITEM", Plain, "HTREEITEM hItem") \
    ROW(353, GetNextSiblingItem, "HTREEITEM", Plain, "HTREEITEM hItem") \
    ROW(354, GetChildItem, "HTREEITEM", Plain, "HTREEITEM hItem") \
    ROW(355, GetCSVFormat, "LPCSTR", Plain) \
    ROW(356, CanStartSampling, "BOOL", Plain) \
    ROW(357, ChangeSetup, "BOOL", Plain, "void* pSetup") \
    ROW(358, NeedSetup, "BOOL", Plain) \
    ROW(359, StartSampling, "void", Plain) \
    ROW(360, CanStopSampling, "BOOL", Plain) \
    ROW(361, StopSampling, "void", Plain) \
    ROW(362, CanSetupSampling, "BOOL", Plain) \
    ROW(363, IsAutoScroll, "BOOL", Plain) \
    ROW(364, EnableAutoScroll, "void", Plain, "BOOL bEnable=TRUE") \
    ROW(365, GetUsedBlock, "LPCSTR", Plain) \
    ROW(366, SetPropValue, "BOOL", Plain, "int iProp", "LPCSTR szValue") \
    ROW(367, SetPropName, "BOOL", Plain, "int iProp", "LPCSTR szName") \
    ROW(368, SetPropReadOnly, "BOOL", Plain, "int iProp", "BOOL bReadOnly=TRUE") \
    ROW(369, SetPropHeader, "BOOL", Plain, "int iProp", "BOOL bHeader=TRUE") \
    ROW(370, GetPropHeader, "BOOL", Plain, "int iProp") \
    ROW(371, SetPropType, "BOOL", Plain, "int iProp", "WORD wType") \
    ROW(372, GetPropType, "WORD", Plain, "int iProp") \
    ROW(373, SetPropDesc, "BOOL", Plain, "int iProp", "LPCSTR szDesc") \
    ROW(374, SetPropMaxLen, "BOOL", Plain, "int iProp", "int iMaxLen") \
    ROW(375, SetPropEnum, "BOOL", Plain, "int iProp", "LPCSTR szEnum") \
    ROW(376, GetPropValue, "LPCSTR", Plain, "int iProp") \
    ROW(377, GetPropName, "LPCSTR", Plain, "int iProp") \
    ROW(378, SetPropSyntax, "BOOL", Plain, "int iProp", "LPCSTR szSyntax") \
    ROW(379, CheckAllProp, "BOOL", Plain) \
    ROW(380, GetAllProps, "LPCSTR", Plain) \
    ROW(381, IsSelMacro, "long", Plain) \
    ROW(382, LockMacro, "void", FixedArguments, "BOOL bLock", "int iRef") \
    ROW(383, GetMacroNote, "LPCSTR", FixedArguments, "int iRef") \
    ROW(384, SetMacroNote, "void", FixedArguments, "int iRef", "LPCSTR szCode") \
    ROW(385, SetUsed, "void", Plain, "BOOL bUsed=TRUE") \
    ROW(386, SortTree, "void", Plain) \
    ROW(387, GetSortMethod, "int", Plain) \
    ROW(388, GetProgramID, "DWORD", Plain) \
    ROW(389, GetFolderID, "DWORD", Plain) \
    ROW(390, EditProperties, "void", Plain) \
    ROW(391, CanEditParameters, "BOOL", Plain) \
    ROW(392, EditParameters, "void", Plain) \
    ROW(393, CanCreateFile, "BOOL", Plain) \
    ROW(394, CreateFile, "BOOL", Plain, "LPCSTR szPath") \
    ROW(395, AddFileTypes, "BOOL", Plain, "LPCSTR szTypes") \
    ROW(396, GetFileID, "DWORD", Plain) \
    ROW(397, GetFileSection, "LPCSTR", Plain) \
    ROW(398, SetRedraw, "void", Plain, "BOOL bRedraw=TRUE") \
    ROW(399, SetErrorMode, "void", Plain, "BOOL bError=TRUE") \
    ROW(400, GetPrintableText, "LPCSTR", Plain) \
    ROW(401, NotifChanges, "void", Plain) \
    ROW(402, CanInsertNetwork, "BOOL", Plain) \
    ROW(403, InsertNetwork, "void", Plain) \
    ROW(404, CanInsertMasterPort, "BOOL", Plain) \
    ROW(405, InsertMasterPort, "void", Plain) \
    ROW(406, CanInsertSlaveRequest, "BOOL", Plain) \
    ROW(407, InsertSlaveRequest, "void", Plain) \
    ROW(408, LockConfig, "void", Plain, "BOOL bLock=TRUE") \
    ROW(409, GetKey, "LPCSTR", Plain) \
    ROW(410, CanExecCommand, "BOOL", Plain, "int iIndex") \
    ROW(411, ExecCommand, "BOOL", Plain, "int iIndex") \
    ROW(412, GetNbCommand, "int", Plain) \
    ROW(413, GetCommand, "LPCSTR", Plain, "int iIndex") \
    ROW(414, CanExport, "BOOL", Plain) \
    ROW(415, Export, "BOOL", Plain, "LPCSTR szPath") \
    ROW(416, CanImport, "BOOL", Plain) \
    ROW(417, Import, "BOOL", Plain, "LPCSTR szPath") \
    ROW(418, CanExportTree, "BOOL", Plain) \
    ROW(419, ExportTree, "BOOL", Plain, "LPCSTR szPath") \
    ROW(420, CanImportTree, "BOOL", Plain) \
    ROW(421, ImportTree, "BOOL", Plain, "LPCSTR szPath") \
    ROW(422, GetError, "LPCSTR", Plain) \
    ROW(423, GetLastChar, "TCHAR", Plain) \
    ROW(424, GetLastKeyDown, "WORD", Plain) \
    ROW(425, AutoDeclareSymbol, "BOOL", Plain, "BOOL bSet=TRUE") \
    ROW(426, GetValueInText, "BOOL", Plain) \
    ROW(427, HideArrangeCol, "void", Plain, "BOOL bHide=TRUE") \
    ROW(428, SetStyle, "BOOL", Plain, "DWORD dwStyle") \
    ROW(429, SelectItems, "BOOL", Plain, "LPCSTR szItems") \
    ROW(430, GetContentWidth, "int", Plain) \
    ROW(431, GetContentHeight, "int", Plain) \
    ROW(432, SetPropEnumEdit, "BOOL", Plain, "int iProp", "BOOL bEdit=TRUE") \
    ROW(433, LockComment, "void", FixedArguments, "BOOL bLock", "int iRef") \
    ROW(434, IsSelComment, "DWORD", Plain) \
    ROW(435, SetCommentNote, "void", FixedArguments, "int iRef", "LPCSTR szCode") \
    ROW(436, GetCommentNote, "LPCSTR", FixedArguments, "int iRef") \
    ROW(437, GetTargetMark, "LPCSTR", Plain) \
    ROW(438, CanRecordSampling, "BOOL", Plain) \
    ROW(439, IsRecording, "BOOL", Plain) \
    ROW(440, StartRecordSampling, "void", Plain) \
    ROW(441, StopRecordSampling, "void", Plain) \
    ROW(442, SetPropMinInt, "BOOL", Plain, "int iProp", "long lMin") \
    ROW(443, SetPropMaxInt, "BOOL", Plain, "int iProp", "long lMax") \
    ROW(444, CanInsertFFLDItem, "BOOL", Plain) \
    ROW(445, InsertFFLDItem, "void", Plain) \
    ROW(446, GetNetSel, "DWORD", Plain) \
    ROW(447, GetNetItemSel, "DWORD", Plain) \
    ROW(448, UpdateUDFB, "BOOL", Plain, "LPCSTR szName") \
    ROW(449, NeedUpdateUDFB, "BOOL", Plain, "LPCSTR szName") \
    ROW(450, ListUpdateUDFB, "LPCSTR", Plain) \
    ROW(451, SetLinePerComment, "void", Plain, "int iLines") \
    ROW(452, ImportComment, "BOOL", Plain, "LPCSTR szPath") \
    ROW(453, ExportComment, "BOOL", Plain, "LPCSTR szPath") \
    ROW(454, DisplayConfirmation, "void", Plain, "BOOL bDisplay=TRUE") \
    ROW(455, IsUndef, "BOOL", Plain) \
    ROW(456, SetUndef, "void", Plain, "BOOL bUndef=TRUE") \
    ROW(457, HelpOn, "LPCSTR", Frame, "LPCSTR szCommand") \
    ROW(458, GetItemType, "DWORD", Plain) \
    ROW(459, CanClearRow, "BOOL", Plain) \
    ROW(460, ClearRow, "void", Plain) \
    ROW(461, CanClearNetwork, "BOOL", Plain) \
    ROW(462, ClearNetwork, "void", Plain) \
    ROW(463, CanCollapseAll, "BOOL", Plain) \
    ROW(464, CanCollapse, "BOOL", Plain) \
    ROW(465, GetProjectID, "DWORD", Plain) \
    ROW(466, RemoveProject, "void", Plain) \
    ROW(467, DebugProject, "void", Plain, "DWORD dwPrj", "BOOL bDebug=TRUE") \
    ROW(468, DisplayIO, "void", Plain, "BOOL bDisplay=TRUE") \
    ROW(469, GetItemTypeSel, "LPCSTR", Plain) \
    ROW(470, CanCreateItem, "BOOL", Plain) \
    ROW(471, CreateItem, "HTREEITEM", ArgCountDependent, "HTREEITEM hParent", "int iType", "LPCSTR szName = NULL") \
    ROW(472, EditInPlace, "void", Plain, "HTREEITEM hItem", "int iCol") \
    ROW(473, PrintFolioEx, "LPCRECT", Base, "int iFolioX", "int iFolioY", "HDC hDC", "int iLeftPos", "int iTopPos") \
    ROW(474, GetNbVertFolioEx, "int", Plain) \
    ROW(475, GetNbHorzFolioEx, "int", Plain) \
    ROW(476, SetPrinter, "BOOL", Plain, "int iDPIX", "int iDPIY", "int iFolioWidth", "int iFolioHeight") \
    ROW(477, DisplayFolio, "void", Plain, "BOOL bDisplay=TRUE") \
    ROW(478, IsDisplayFolio, "BOOL", Plain) \
    ROW(479, SetCallback, "BOOL", Plain, "int iCallBack", "void* pfCB", "void* pData") \
    ROW(480, AdjustFolio, "BOOL", Plain, "int iMaxFolioX", "int iMaxFolioY") \
    ROW(481, MoveItemAfter, "BOOL", Plain, "HTREEITEM hItem", "HTREEITEM hAfter") \
    ROW(482, IsItemExpanded, "BOOL", Plain, "HTREEITEM hItem") \
    ROW(483, ExpandItem, "BOOL", Plain, "HTREEITEM hItem", "BOOL bExpand=TRUE") \
    ROW(484, SetTreeIcon, "BOOL", Plain, "HTREEITEM hItem", "int iIcon") \
    ROW(485, RemoveBkp, "void", Plain, "LPCSTR szLocation") \
    ROW(486, EditPropAfterInsertVar, "void", Plain, "BOOL bSet=TRUE") \
    ROW(487, SetChildOffset, "int", Plain, "int iOffset") \
    ROW(488, GetScreenID, "DWORD", Plain) \
    ROW(489, SetFirstNetworkTag, "void", Plain, "int iTag") \
    ROW(490, GetItemGUID, "DWORD", Plain, "int iX", "int iY") \
    ROW(491, LockItemType, "void", Plain, "WORD wType", "BOOL bLock=TRUE") \
    ROW(492, SetScreenID, "void", Plain, "DWORD dwID") \
    ROW(493, SetRules, "BOOL", Plain, "LPCSTR szRules") \
    ROW(494, GetRules, "LPCSTR", Plain) \
    ROW(495, GetNextVisibleItem, "HTREEITEM", Plain, "HTREEITEM hItem") \
    ROW(496, GetInterfaces, "LPCSTR", Frame, "WORD wStyle") \
    ROW(497, SetFilter, "BOOL", Plain, "LPCSTR szFilter") \
    ROW(498, CanConnect, "BOOL", Plain) \
    ROW(499, Connect, "void", Plain) \
    ROW(500, SetAutoConnectVariable, "void", Plain, "BOOL bSet=TRUE") \
    ROW(501, InsertVarAfterInsertFB, "void", Plain, "BOOL bSet=TRUE") \
    ROW(502, GetItemSubType, "DWORD", Plain) \
    ROW(503, SetPrinterSetup, "void", Plain, "str_R8PrintFolioSetup* pStrSetup") \
    ROW(504, SetSFCSettings, "BOOL", Plain, "str_R8SFCSettings* pStrSettings") \
    ROW(505, CanRotateCorners, "BOOL", Plain) \
    ROW(506, RotateCorners, "void", Plain) \
    ROW(507, SearchIn, "long", Base, "str_R8FindReplace* pStrFR") \
    ROW(508, SetDisplay, "void", Plain, "WORD wDisplay") \
    ROW(509, GetDisplay, "WORD", Plain) \
    ROW(510, CanRemoveComment, "BOOL", Plain) \
    ROW(511, RemoveComment, "void", Plain) \
    ROW(512, SetGraphicProperties, "BOOL", Plain, "void* pProperties") \
    ROW(513, SetTracePoint, "void", Plain, "LPCSTR szLocation") \
    ROW(514, HasTracepoint, "BOOL", Plain) \
    ROW(515, SetBkpEx, "BOOL", Plain, "LPCSTR szLocation", "DWORD dwType") \
    ROW(516, GetBkpList, "LPCSTR", Plain) \
    ROW(517, SetSFCSettings2, "BOOL", Plain, "DWORD dwFlags") \
    ROW(518, SetAutoEdit, "DWORD", Plain, "DWORD dwAutoEdit") \
    ROW(519, SetItemImage, "BOOL", Plain, "HTREEITEM hItem", "int iImage") \
    ROW(520, SetItemTooltip, "BOOL", Plain, "HTREEITEM hItem", "LPCSTR szTooltip") \
    ROW(521, GetDBID, "DWORD", Plain) \
    ROW(522, GetInputBlockVar, "LPCSTR", Plain) \
    ROW(523, SetInfos, "BOOL", Plain, "DWORD dwInfo", "void* pInfos") \
    ROW(524, GetInfos, "BOOL", Plain, "DWORD dwInfo", "void* pInfos") \
    ROW(525, HideIOName, "void", Plain, "BOOL bHide=TRUE") \
    ROW(526, GetFolioRect, "LPCRECT", Plain, "int iFolioX", "int iFolioY") \
    ROW(527, GetHeaderXY, "LPCSTR", Plain, "int iX", "int iY", "LPCRECT rctLog") \
    ROW(528, GetSymbolInFolio, "LPCSTR", Plain, "int iX", "int iY") \
    ROW(529, SetItemBitmap, "BOOL", Plain, "HTREEITEM hItem", "HBITMAP hBitmap") \
    ROW(530, CanShowSpy, "BOOL", Plain) \
    ROW(531, IsSpyVisible, "BOOL", Plain) \
    ROW(532, ShowSpy, "void", Plain) \
    ROW(533, CanEditPins, "BOOL", Plain) \
    ROW(534, EditPins, "void", Plain) \
    ROW(535, UnderlineGlobal, "void", Plain, "BOOL bSet=TRUE") \
    ROW(536, IsBookmark, "BOOL", Plain) \
    ROW(537, SetBookmark, "void", Plain, "BOOL bSet=TRUE") \
    ROW(538, GoNextBookmark, "void", Plain) \
    ROW(539, GoPrevBookmark, "void", Plain) \
    ROW(540, DeleteAllBookmark, "void", Plain) \
    ROW(541, CanPreview, "BOOL", Plain) \
    ROW(542, IsPreview, "BOOL", Plain) \
    ROW(543, TogglePreview, "void", Plain) \
    ROW(544, DeleteItem, "BOOL", Plain, "HTREEITEM hItem") \
    ROW(545, SetPropGroup, "BOOL", Plain, "int iProp", "LPCSTR szGroup") \
    ROW(546, SetMaxWidth, "void", Plain, "int iWidth") \
    ROW(547, SetMaxHeight, "void", Plain, "int iHeight") \
    ROW(548, EditStructure, "void", Plain) \
    ROW(549, SetBW, "BOOL", Plain, "BOOL bBackWhite=TRUE") \
    ROW(550, SnapFBDGrid, "void", Plain, "BOOL bSet=TRUE") \
    ROW(551, DrawFBDBridge, "void", Plain, "BOOL bSet=TRUE") \
    ROW(552, DlgCreateVar, "BOOL", ArgCountDependent, "LPCSTR szName = NULL", "long lType = 0") \
    ROW(553, SetPropFilter, "BOOL", Plain, "int iProp", "LPCSTR szFilter") \
    ROW(554, AutoComplete, "BOOL", Plain, "LPCSTR szText") \
    ROW(555, IsPropReadOnly, "BOOL", Plain, "int iProp") \
    ROW(556, CanFindVariables, "BOOL", Plain) \
    ROW(557, FindVariables, "void", Plain) \
    ROW(558, CanRenameVariables, "BOOL", Plain) \
    ROW(559, RenameVariables, "void", Plain, "LPCSTR szOld", "LPCSTR szNew") \
    ROW(560, CanForceInitValue, "BOOL", Plain) \
    ROW(561, ForceInitValue, "void", Plain, "LPCSTR szValue") \
    ROW(562, FindVarInput, "BOOL", Plain, "LPCSTR szVar") \
    ROW(563, CanGenerateShared, "BOOL", Plain) \
    ROW(564, GenerateShared, "void", Plain) \
    ROW(565, IsComment, "long", Plain, "int iX", "int iY") \
    ROW(566, IsMacro, "long", Plain, "int iX", "int iY") \
    ROW(567, ForcePrintZoom, "BOOL", Plain, "BOOL bForce", "int iZoom = 100") \
    ROW(568, HideOptionDlgVar, "BOOL", Plain, "BOOL bHide=TRUE") \
    ROW(569, GetFirstVisibleItem, "HTREEITEM", Plain) \
    ROW(570, CanIndent, "BOOL", Plain) \
    ROW(571, Indent, "void", Plain, "BOOL bIndent=TRUE") \
    ROW(572, RemoveStyle, "BOOL", Plain, "DWORD dwStyle") \
    ROW(573, CanFilter, "BOOL", Plain) \
    ROW(574, SetItemBreakpoint, "BOOL", Plain, "HTREEITEM hItem", "WORD wBkp=BKP_NONE") \
    ROW(575, SetItemCurPos, "BOOL", Plain, "HTREEITEM hItem", "BOOL bSet=TRUE") \
    ROW(576, SetCsvSeparatorComa, "BOOL", Plain, "BOOL bSetComa=TRUE") \
    ROW(577, CanGroupVar, "BOOL", Plain) \
    ROW(578, GroupVar, "void", Plain) \
    ROW(579, SelectTreeItem, "BOOL", Plain, "HTREEITEM hItem") \
    ROW(580, EnableNotif, "void", Plain, "BOOL bEnable=TRUE") \
    ROW(581, SetTooltipInfosEx, "BOOL", Plain, "BOOL bEdit", "BOOL bSet", "int iTooltipInfo") \
    ROW(582, SelectItemType, "BOOL", Plain, "WORD wType") \
    ROW(583, SetItemImageStatus, "BOOL", Plain, "HTREEITEM hItem", "int iStatus")
// clang-format on
