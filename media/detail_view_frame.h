#pragma once
// What the media view (CDetailView) needs of the window that holds it: the
// nearest frame around it (CFrameWnd::FromWidget), reached only through
// these messages and its window title. The detail window answers them; a
// test frame answers them the same way. With no frame around it the view
// still works: it shows no progress, its pictures are not fitted and
// nothing hears of playback ends.
//
//   message                    parameters / answer
//   UM_GET_PROGRESS_CTRL       answer: the CProgressCtrl* of its status bar,
//                              borrowed while a picture loads (0: none)
//   UM_SET_STATUS_TEXT         wParam: text for status pane 0 (the file name
//                              while its picture loads)
//   WM_SETMESSAGESTRING        wParam AFX_IDS_IDLEMESSAGE: the idle prompt
//                              back in pane 0 (CFrameWnd answers it)
//   UM_GET_CURRENT_FOLDER      answer: text, the record's file path with its
//                              drive resolved
//   UM_GET_PANE_STATE          answer: (layout done << 16) | data pane shown;
//                              while both are 0 the view does not paint
//                              before its first paint
//   UM_IS_FIT_LOCKED           answer: non-zero while pictures are fitted
//                              to the window
//   UM_ZOOM_TOOL_CANCELLED     a right click dropped the zoom tool
//   UM_VIDEO_STOPPED           a video played to its end
//   UM_SOUND_STOPPED           a sound played to its end
//   UM_SET_RECORD_MODIFIED     wParam 1: a video frame was captured as the
//                              record's new thumbnail
//
// The view's title ("name - NN %" and a note) is set as the frame
// window's title. The record itself comes from the catalogue's join set
// (CDetailView::SetRecordInfo); the thumbnail quality and PhotoCD
// resolution from the view's document (CLumarionDoc), defaults without one.

#include "platform/cmd/cmd_messages.h"
#include "res/messages.h"
