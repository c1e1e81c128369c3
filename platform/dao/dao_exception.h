#pragma once
// A failure of the catalogue engine: every failing record-set or database
// call throws one, carrying the engine's error text.

#include <QString>
#include <stdexcept>

struct CDaoErrorInfo {
    long m_lErrorCode = 0;    // the engine's error number (SQLite result code, or one of ours below)
    QString m_strSource;      // "Lumarion.dao"
    QString m_strDescription; // the text the user sees after "Cause:"
};

class CDaoException : public std::runtime_error {
public:
    CDaoException(long errorCode, const QString& description);

    // Kept so that callers read the error as `e.m_pErrorInfo->m_strDescription`.
    CDaoErrorInfo m_errorInfo;
    const CDaoErrorInfo* m_pErrorInfo = &m_errorInfo;

    CDaoException(const CDaoException& other);
    CDaoException& operator=(const CDaoException& other);

    // Callers free the exception object after showing it; nothing to do here.
    void Delete() const {}
};

// Our own error numbers for failures the SQLite engine does not report itself.
enum : long {
    DAO_ERR_NO_CURRENT_RECORD = 3021,   // "No current record."
    DAO_ERR_FILTER_SYNTAX = 3075,       // a filter or sort text we cannot read
    DAO_ERR_FIELD_UNKNOWN = 3265,       // a name that is no field of the set
    DAO_ERR_NOT_OPEN = 3420,            // the object is not open
    DAO_ERR_RECORD_DELETED = 3167,      // the current record was deleted
    DAO_ERR_FILE_IN_USE = 3045,         // the file is open exclusively elsewhere
    DAO_ERR_NOT_A_DATABASE = 3343,      // "Unrecognized database format"
    DAO_ERR_FILE_NOT_FOUND = 3024,      // the file does not exist
    DAO_ERR_NOT_UPDATABLE = 3027,       // the object cannot be updated
    DAO_ERR_NO_EDIT = 3020,             // Update or CancelUpdate without AddNew or Edit
    DAO_ERR_FIELD_COUNT = 3219,         // bound fields do not match m_nFields
    DAO_ERR_FILE_READ_ONLY = 3051,      // the file (or its medium) cannot be written
    DAO_ERR_FOLDER_READ_ONLY = 3052,    // the file's folder cannot be written
    DAO_ERR_NOT_SUPPORTED = 3251,       // not for this kind of record set (a forward-only one moving back)
};
