#pragma once
// The string table: every text the program shows, by its resource id.
// LoadResString reads it once the program has installed it
// (InstallProgramResources, res/program_resources.h). A command's prompt
// and tooltip are under the command's own id (res/command_ids.h), a
// window's title and document string under its resource id; every other
// text has its id here.

#include "platform/core/string_table.h"

#include <span>

// The whole table, sorted by id.
std::span<const StringRes> ProgramStringTable();

// The record views: where their coordinates end, the row-number column's
// title, and how their date cells are written.
constexpr UINT IDS_CANNOT_DRAW_MORE = 61453; // "これ以上、描画することはできません。"
constexpr UINT IDS_NO_COLUMN = 61455;        // "No"
constexpr UINT IDS_CELL_DATE_FORMAT = 61456; // "%Y/%m/%d"

// The entry of the group combo that stands for every group.
constexpr UINT IDS_ALL_GROUPS = 61458; // "全ｸﾞﾙｰﾌﾟ"

// The search dialog: the kind tabs, the condition list's columns, the
// field tree's two roots, the saved queries' new entry and proposed name.
constexpr UINT IDS_KIND_TEXT = 61535;        // "文字列ﾀｲﾌﾟ"
constexpr UINT IDS_KIND_NUMBER = 61536;      // "数値ﾀｲﾌﾟ"
constexpr UINT IDS_KIND_DATE = 61537;        // "日付ﾀｲﾌﾟ"
constexpr UINT IDS_COLUMN_FIELD = 61592;     // "検索項目"
constexpr UINT IDS_COLUMN_OPERATION = 61593; // "操作"
constexpr UINT IDS_COLUMN_VALUE = 61594;     // "値"
constexpr UINT IDS_COLUMN_CONDITION = 61595; // "条件"
constexpr UINT IDS_SHOWN_FIELDS = 61596;     // "表示済項目："
constexpr UINT IDS_HIDDEN_FIELDS = 61597;    // "未表示項目："
constexpr UINT IDS_QUERY_NAME = 61598;       // "Query #%d"
constexpr UINT IDS_NEW_QUERY = 61599;        // "***** New Query *****"

// The group tree's questions and refusals; %s are group names.
constexpr UINT IDS_MOVE_RECORDS_TO_GROUP = 61651;
constexpr UINT IDS_NEW_GROUP_PROMPT = 61662;
constexpr UINT IDS_GROUP_NAME_USED = 61663;
constexpr UINT IDS_DELETE_GROUP = 61664;
constexpr UINT IDS_MOVE_GROUP = 61665;

// Messages of the catalogue files.
constexpr UINT IDS_DATABASE_NOT_FOUND = 61603;         // "ﾃﾞｰﾀﾍﾞｰｽﾌｧｲﾙ "%s" が見つかりません"
constexpr UINT IDS_NEWDB_FILTER = 61666;               // "MS Access ﾃﾞｰﾀﾍﾞｰｽ(*mdb)|*.mdb||"
constexpr UINT IDS_NEWDB_TITLE = 61667;                // "新規ﾃﾞｰﾀﾍﾞｰｽの作成"
constexpr UINT IDS_DB_CREATE_FAILED = 61669;           // "ﾃﾞｰﾀﾍﾞｰｽﾌｧｲﾙを作成することができませんでした。"
constexpr UINT IDS_DB_REGISTERED_NO_OVERWRITE = 61670;
constexpr UINT IDS_PHYSICAL_NAME_REGISTERED = 61671;
constexpr UINT IDS_LOGICAL_NAME_REGISTERED = 61672;
constexpr UINT IDS_OPENDB_TITLE = 61673;               // "ﾃﾞｰﾀﾍﾞｰｽのｵｰﾌﾟﾝ"
constexpr UINT IDS_OPENDB_FILTER = 61674;              // "MS Access ﾃﾞｰﾀﾍﾞｰｽ(*mdb)|*.mdb|すべてのﾌｧｲﾙ形式|*.*||"
constexpr UINT IDS_UNREGISTER_QUESTION = 61675;
constexpr UINT IDS_LOGICAL_NAME_IN_USE = 61676;
constexpr UINT IDS_UNKNOWN_FORMAT = 61678;             // "Lumarionが認識できないﾌｫｰﾏｯﾄです。"

// "This product runs only on ...": the libraries in use are too old.
constexpr UINT IDS_LIBRARY_TOO_OLD = 61692;

// The detail window: its operation buttons, questions, data pane tabs,
// the status panes of its record and of the result, and its messages.
constexpr UINT IDS_OP_ZOOM_IN = 61604;             // "拡大"
constexpr UINT IDS_OP_ZOOM_OUT = 61605;            // "縮小"
constexpr UINT IDS_OP_SCROLL = 61606;              // "ｽｸﾛｰﾙ"
constexpr UINT IDS_OP_FIT = 61607;                 // "ﾌｨｯﾄ *"
constexpr UINT IDS_OP_ACTUAL_SIZE = 61608;         // "等倍"
constexpr UINT IDS_DELETE_RECORD_QUESTION = 61611;
constexpr UINT IDS_TAB_GENERAL = 61612;            // "一般"
constexpr UINT IDS_TAB_TEXT = 61613;               // "文字"
constexpr UINT IDS_TAB_NUMBER = 61614;             // "数値"
constexpr UINT IDS_TAB_DATE = 61615;               // "日付"
constexpr UINT IDS_FILE_FACTS = 61616;             // "ﾌｧｲﾙ情報"
constexpr UINT IDS_SAVE_RECORD_QUESTION = 61617;
constexpr UINT IDS_RELATED_APP_FILTER = 61618;     // "実行可能ﾌｧｲﾙ|*.EXE|すべてのﾌｧｲﾙ形式|*.*||"
constexpr UINT IDS_RELATED_APP_TITLE = 61619;      // "関連ｱﾌﾟﾘｹｰｼｮﾝの選択"
constexpr UINT IDS_OP_LAUNCH = 61623;              // "起動"
constexpr UINT IDS_OP_PLAY = 61625;                // "再生"
constexpr UINT IDS_OP_STOP = 61626;                // "停止"
constexpr UINT IDS_OP_PAUSE = 61627;               // "一停"
constexpr UINT IDS_OP_BACK = 61628;                // "戻る"
constexpr UINT IDS_OP_FORWARD = 61629;             // "進む"
constexpr UINT IDS_OP_CAPTURE = 61630;             // "ｷｬﾌﾟﾁｬ"
constexpr UINT IDS_OP_THUMBNAIL = 61633;           // "ｻﾑﾈｰﾙ"
constexpr UINT IDS_BOOKMARK_NOT_IN_RESULT = 61637;
constexpr UINT IDS_SHOWN_RECORD_COUNT = 61685;     // "表示ﾚｺｰﾄﾞ件数  %d 件"
constexpr UINT IDS_ALL_RECORD_COUNT = 61686;       // "全ﾚｺｰﾄﾞ件数  %d 件"
constexpr UINT IDS_CURRENT_RECORD = 61690;         // "ｶﾚﾝﾄﾚｺｰﾄﾞ  #%d "
// The record shown is no longer in the catalogue: its edits cannot be saved.
constexpr UINT IDS_RECORD_GONE = 61713;

// The settings file could not be written; %s is its path.
constexpr UINT IDS_SETTINGS_NOT_SAVED = 61710;

// A catalogue opened for writing that cannot be written: the file itself
// (read-only, or on a read-only medium), or the folder that holds it; %s is
// its path.
constexpr UINT IDS_DATABASE_READ_ONLY = 61711;
constexpr UINT IDS_DATABASE_FOLDER_READ_ONLY = 61712;

// The file list's path list could not be written; %s is the file's path.
constexpr UINT IDS_PATH_LIST_NOT_WRITTEN = 61715;

// Files cannot be added to a catalogue that gives out no record ids: its id
// counter has no row, or the ids have run out; %s is the catalogue's path.
constexpr UINT IDS_RECORD_ID_COUNTER_MISSING = 61716;
constexpr UINT IDS_RECORD_IDS_USED_UP = 61717;

// The media view: labels of its information cards and the notes its title
// adds when a record's file cannot be shown.
constexpr UINT IDS_CARD_PROGRAM = 61620;          // "実行ﾌﾟﾛｸﾞﾗﾑ"
constexpr UINT IDS_CARD_SOUND = 61621;            // "音声ﾌｧｲﾙ"
constexpr UINT IDS_CARD_DOCUMENT = 61622;         // "ﾄﾞｷｭﾒﾝﾄﾌｧｲﾙ"
constexpr UINT IDS_CARD_VIDEO = 61624;            // "動画ﾌｧｲﾙ"
constexpr UINT IDS_NOTE_THUMBNAIL_SHOWN = 61631;  // the file is missing: its thumbnail stands in
constexpr UINT IDS_NOTE_VIDEO_UNPLAYABLE = 61632;
constexpr UINT IDS_NOTE_SOUND_UNPLAYABLE = 61634;
constexpr UINT IDS_NOTE_SOUND_MISSING = 61635;
constexpr UINT IDS_CARD_SHORTCUT = 65061;         // "ｼｮｰﾄｶｯﾄ"

// The picture Save-As dialog: its default name, its file types (the save
// formats in the order of the save-format table), its title, the failure
// message (%d the library's result), and the LEAD CMP quality presets
// (IDS_CMP_QFACTOR_FIRST + i passes the quality -(i + 1)) with the custom
// entry last.
constexpr UINT IDS_SAVEAS_FILE_NAME = 65006; // "image.bmp"
constexpr UINT IDS_SAVEAS_FILTER = 65007;
constexpr UINT IDS_SAVEAS_TITLE = 65008;     // "名前を付けて保存"
constexpr UINT IDS_SAVE_IMAGE_FAILED = 65009;
constexpr UINT IDS_CMP_QFACTOR_FIRST = 65010;
constexpr UINT IDS_CMP_QFACTOR_CUSTOM = 65019;

// Rows of a saved query that were not used because the catalogue holds
// them damaged; %s is the query's name, %d how many rows.
constexpr UINT IDS_QUERY_ROWS_SKIPPED = 61714;

// Names of the five file filters a fresh installation offers.
constexpr UINT IDS_FILTER_PICTURE = 65022; // "静止画"
constexpr UINT IDS_FILTER_SOUND = 65023;   // "音声"
constexpr UINT IDS_FILTER_VIDEO = 65024;   // "動画"
constexpr UINT IDS_FILTER_PROGRAM = 65025; // "実行ﾌｧｲﾙ"
constexpr UINT IDS_FILTER_ALL = 65026;     // "すべてのﾌｧｲﾙ形式"

// Menu texts that change with the catalogue window's viewer mode.
constexpr UINT IDS_VIEW_FILE_VIEWER = 65028;     // "ﾌｧｲﾙﾋﾞｭｰｱ(&F)\tAlt+1"
constexpr UINT IDS_VIEW_DATABASE_VIEWER = 65029; // "ﾃﾞｰﾀﾍﾞｰｽﾋﾞｭｰｱ(&D)\tAlt+0"
constexpr UINT IDS_FOLDER_WINDOW = 65030;        // "ﾌｫﾙﾀﾞｳｨﾝﾄﾞｳ(&F)\tAlt+2"
constexpr UINT IDS_GROUP_WINDOW = 65031;         // "ｸﾞﾙｰﾌﾟｳｨﾝﾄﾞｳ(&G)\tAlt+2"
constexpr UINT IDS_COMMENT_WINDOW = 65032;       // "ｺﾒﾝﾄｳｨﾝﾄﾞｳ(&C)\tAlt+3"
constexpr UINT IDS_FILE_INFO_WINDOW = 65033;     // "ﾌｧｲﾙｲﾝﾌｫｳｨﾝﾄﾞｳ(&I)\tAlt+3"

// The file information view: titles of its columns and its message.
constexpr UINT IDS_FILE_NOT_FOUND = 61638;      // "ﾌｧｲﾙ名 - %s - が見つかりませんでした。"
constexpr UINT IDS_INFO_FILE_NAME = 61641;      // "ﾌｧｲﾙ名"
constexpr UINT IDS_INFO_LOCATION = 61642;       // "場所"
constexpr UINT IDS_INFO_CREATED = 61648;        // "ﾌｧｲﾙ作成日時："
constexpr UINT IDS_INFO_MODIFIED = 61649;       // "ﾌｧｲﾙ更新日時："
constexpr UINT IDS_INFO_ACCESSED = 61650;       // "ﾌｧｲﾙｱｸｾｽ日時："
constexpr UINT IDS_INFO_PIXEL_SIZE = 61654;     // "横(Pix) x 縦(Pix)："
constexpr UINT IDS_INFO_COLORS = 61655;         // "色数："
constexpr UINT IDS_INFO_MEMORY_SIZE = 61656;    // "ﾒﾓﾘ中のｻｲｽﾞ："
constexpr UINT IDS_INFO_READ_ONLY = 65035;      // "ReadOnly"
constexpr UINT IDS_INFO_ARCHIVE = 65036;        // "Archive"
constexpr UINT IDS_INFO_HIDDEN = 65037;         // "Hidden"
constexpr UINT IDS_INFO_SYSTEM = 65038;         // "System"
constexpr UINT IDS_INFO_FORMAT = 65039;         // "ﾌｧｲﾙﾌｫｰﾏｯﾄ"
constexpr UINT IDS_INFO_CHANNELS = 65040;       // "ﾁｬﾈﾙ(ﾋﾞｯﾄ)"
constexpr UINT IDS_INFO_SAMPLE_RATE = 65041;    // "ｻﾝﾌﾟﾘﾝｸﾞﾚｰﾄ"
constexpr UINT IDS_INFO_PLAY_TIME = 65043;      // "ﾌﾟﾚｲﾀｲﾑ"
constexpr UINT IDS_INFO_FRAMES = 65044;         // "ﾌﾚｰﾑ数"
constexpr UINT IDS_INFO_VERSION = 65045;        // "ﾊﾞｰｼﾞｮﾝ"
constexpr UINT IDS_INFO_COMPANY = 65046;        // "会社名"
constexpr UINT IDS_INFO_PRODUCT = 65047;        // "ﾌﾟﾛﾀﾞｸﾄ名"
constexpr UINT IDS_INFO_TARGET_OS = 65048;      // "ﾀｰｹﾞｯﾄOS"
constexpr UINT IDS_INFO_LINK_TARGET = 65049;    // "ﾘﾝｸ先"
constexpr UINT IDS_INFO_LINK_STATUS = 65050;    // "ﾘﾝｸｽﾃｰﾀｽ"
constexpr UINT IDS_INFO_ASSOCIATED_APP = 65051; // "関連ｱﾌﾟﾘｹｰｼｮﾝ (OS)"
constexpr UINT IDS_FORMAT_WAVE = 65052;         // "WAVEﾌｫｰﾑ"
constexpr UINT IDS_FORMAT_MIDI = 65053;         // "MIDIﾐｭｰｼﾞｯｸ"
constexpr UINT IDS_FORMAT_CD_AUDIO = 65054;     // "CDｵｰﾃﾞｨｵ"
constexpr UINT IDS_CHANNELS_MONO = 65055;       // "ﾓﾉﾗﾙ (%dﾋﾞｯﾄ)"
constexpr UINT IDS_CHANNELS_STEREO = 65056;     // "ｽﾃﾚｵ (%dﾋﾞｯﾄ)"
constexpr UINT IDS_FORMAT_AVI = 65057;          // "AVIﾌｫｰﾏｯﾄ"
constexpr UINT IDS_FORMAT_MOV = 65058;          // "Quick Timi Movie"
constexpr UINT IDS_FORMAT_MPEG = 65059;         // "MPEGﾌｫｰﾏｯﾄ"
constexpr UINT IDS_FORMAT_APPLICATION = 65060;  // "ｱﾌﾟﾘｹｰｼｮﾝ"
constexpr UINT IDS_LINK_VALID = 65062;          // "有効"
constexpr UINT IDS_LINK_INVALID = 65063;        // "無効 （ﾘﾝｸ先のﾌｧｲﾙが見つかりません）"
constexpr UINT IDS_FORMAT_OTHER_FILE = 65064;   // "%s ﾌｧｲﾙ"

// The main record view: its tabs, the shown-field pane of the main window's
// status bar, and the questions of the record commands.
constexpr UINT IDS_LIST_VIEW = 57608;              // "List View"
constexpr UINT IDS_LARGE_VIEW = 57610;             // "Large View"
constexpr UINT IDS_MIDDLE_VIEW = 57611;            // "Middle View"
constexpr UINT IDS_SMALL_VIEW = 57612;             // "Small View"
constexpr UINT IDS_DELETE_RECORDS_QUESTION = 61609; // "%d　件のレコードを削除してもよろしいですか？"
constexpr UINT IDS_NO_RECORDS_TO_DELETE = 61610;    // "削除するレコードはありません。"
constexpr UINT IDS_SHOWN_FIELD_COUNT = 61689;       // "表示ﾌｨｰﾙﾄﾞ数  %d / 29"
constexpr UINT IDS_RELINK_FOLDER_TITLE = 65074;     // the folder picker's title
constexpr UINT IDS_RELINK_QUESTION = 65075;         // %d records, %s the folder

// The file list's panes of the main window's status bar.
constexpr UINT IDS_SELECTED_FILES = 61687; // "選択ﾌｧｲﾙ数  %d 個"
constexpr UINT IDS_LISTED_FILES = 61688;   // "表示ﾌｧｲﾙ数  %d 個"

// The shortcut bar's application and tool lists and the application list
// editor.
constexpr UINT IDS_APP_PATH_INVALID = 65066;    // "ｱﾌﾟﾘｹｰｼｮﾝ "%s" のﾊﾟｽ "%s" が無効のため起動できません。"
constexpr UINT IDS_APP_FILE_FILTER = 65067;     // "実行可能ﾌｧｲﾙ (*.exe)|*.exe|...|すべてのﾌｧｲﾙ (*.*)|*.*||"
constexpr UINT IDS_APP_ADD_TITLE = 65068;       // "ｱﾌﾟﾘｹｰｼｮﾝの追加"
constexpr UINT IDS_APP_DELETE_QUESTION = 65069; // "ｱﾌﾟﾘｹｰｼｮﾝ "%s" を削除しますか？"
constexpr UINT IDS_TOOL_RELINK = 65070;         // "ﾌｧｲﾙﾊﾟｽ\n一括変換"
constexpr UINT IDS_TOOL_CONVERT = 65071;        // "画像ﾌｫｰﾏｯﾄ\n一括変換"
constexpr UINT IDS_SELECT_RECORDS = 65072;      // "対象となるﾚｺｰﾄﾞを選択してください。"
constexpr UINT IDS_SELECT_FILES = 65073;        // "対象となるﾌｧｲﾙを選択してください。"
constexpr UINT IDS_TOOL_MOVE_COPY = 65121;      // "ﾌｧｲﾙ一括\n移動及びｺﾋﾟｰ"

// "Delete the query "%s"?"
constexpr UINT IDS_DELETE_QUERY = 65065;

// Names of the save formats, in the order of the save-format table
// (tools/formats/save_formats.h): IDS_SAVEFMT_BMP + n is format n.
constexpr UINT IDS_SAVEFMT_BMP = 65086;  // "Windowsﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)"
constexpr UINT IDS_SAVEFMT_JPEG = 65087; // "JPEG(*.jpg)"
constexpr UINT IDS_SAVEFMT_GIF = 65088;
constexpr UINT IDS_SAVEFMT_PNG = 65089;
constexpr UINT IDS_SAVEFMT_TIFF = 65090;
constexpr UINT IDS_SAVEFMT_CMP = 65091;
constexpr UINT IDS_SAVEFMT_OS2 = 65092; // "OS/2ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)"
constexpr UINT IDS_SAVEFMT_WMF = 65093;
constexpr UINT IDS_SAVEFMT_PSD = 65094;
constexpr UINT IDS_SAVEFMT_EPS = 65095;
constexpr UINT IDS_SAVEFMT_PCX = 65096;
constexpr UINT IDS_SAVEFMT_TGA = 65097;
constexpr UINT IDS_SAVEFMT_WPG = 65098;
constexpr UINT IDS_SAVEFMT_RAS = 65099;
constexpr UINT IDS_SAVEFMT_CALS = 65100;
constexpr UINT IDS_SAVEFMT_MAC = 65101;
constexpr UINT IDS_SAVEFMT_PICT = 65102;
constexpr UINT IDS_SAVEFMT_MSP = 65103;
constexpr UINT IDS_SAVEFMT_GEM = 65104; // "GEM Image(*.img)"
// Adding files to a catalogue: the file selection dialog and the
// registration run.
constexpr UINT IDS_FILE_SELECT_TITLE = 61459;      // the file selection dialog's title
constexpr UINT IDS_DEFAULT_IMPORT_FILTER = 61460;  // its file types when the user has none: "name|patterns|...||"
constexpr UINT IDS_IMPORT_COUNT = 61522;           // status part 0; %d the files listed
constexpr UINT IDS_TOTAL_RECORD_COUNT = 61523;     // status part 1; %d the catalogue's records
constexpr UINT IDS_IMPORT_DATABASE_NAME = 61524;   // status part 2; %s the catalogue's path
constexpr UINT IDS_IMPORT_COLUMN_NAME = 61526;     // the chosen-files list's five column titles
constexpr UINT IDS_IMPORT_COLUMN_FOLDER = 61527;
constexpr UINT IDS_IMPORT_COLUMN_SIZE = 61528;
constexpr UINT IDS_IMPORT_COLUMN_KIND = 61529;
constexpr UINT IDS_IMPORT_COLUMN_MODIFIED = 61530;
constexpr UINT IDS_FILE_KIND_SUFFIX = 61531;       // after an extension in the kind column
constexpr UINT IDS_PICTURE_NOT_REGISTERED = 61636; // %s the path of a picture that cannot be loaded
constexpr UINT IDS_SETTINGS_TITLE = 61677;         // the settings sheet's title
constexpr UINT IDS_FILTERS_CHANGED = 65027;        // the file-type filters changed while the dialog was open
constexpr UINT IDS_DATABASE_NOT_OPEN = 65034;      // files dropped while no catalogue is open
