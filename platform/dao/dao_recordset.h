#pragma once
// An updatable dynaset over one table or view of a catalogue.
//
// At Open and Requery the keys of the rows that pass m_strFilter, in the
// order of m_strSort, are read once (the keyset). Every move fetches the
// bound columns of the row at the new position. m_strFilter and m_strSort
// take effect only at Open and Requery, and are written in the catalogue's
// filter language (see jet_sql.h), never pasted into SQL.
//
// Subclasses name their table in GetDefaultSQL() ("[Main]") and bind their
// members in DoFieldExchange() with the DFX_ functions below. The number of
// bindings must equal m_nFields at every move; a subclass may change what it
// binds (and m_nFields with it) between moves.
//
// Opened with dbOpenForwardOnly, a set only reads: the rows that pass the
// filter, in the order of the sort, come from one statement as MoveNext
// steps through them (no keyset, so a long read costs what the engine's own
// scan costs). The bindings are taken at Open and Requery; moving in any
// other way and every edit throw DAO_ERR_NOT_SUPPORTED, and
// GetRecordCount counts the rows read so far.

#include "platform/core/wintypes.h"
#include "platform/dao/dao_exception.h"
#include "platform/dao/longbinary.h"
#include "platform/datetime/oledatetime.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class CDaoDatabase;
class CDaoRecordset;

// Open types and edit modes.
constexpr int dbOpenDynaset = 2;
constexpr int dbOpenForwardOnly = 8;
constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;
constexpr int dbEditNone = 0;
constexpr int dbEditInProgress = 1;
constexpr int dbEditAdd = 2;

// Binding options of the DFX_ functions (accepted, kept for the callers'
// sake; the cache is always on for the comparison at Update).
constexpr DWORD AFX_DAO_ENABLE_FIELD_CACHE = 0x1;
constexpr DWORD AFX_DAO_DISABLE_FIELD_CACHE = 0x0;
constexpr int AFX_DAO_BINARY_DEFAULT_SIZE = 0x8000;

// Collects what DoFieldExchange binds. Only the record-set layer creates one.
class CDaoFieldExchange {
public:
    enum FieldType { none = 0, outputColumn = 1, param = 2 };
    enum BindingType { Long, Bool, DateTime, Text, Binary };
    struct Binding {
        QString name;   // column name without brackets
        BindingType type;
        void* value;    // the member
        // The DFX_ call's name as given, when it came from one: the same
        // name at the next exchange is known without reading it again.
        const char* szGiven = nullptr;
        QByteArray given;
    };

    void SetFieldType(UINT nFieldType) { m_nFieldType = nFieldType; }
    void Add(const QString& bracketedName, BindingType type, void* value);
    // What the DFX_ functions call: szName as written there ("[Name]").
    void AddColumn(const char* szName, BindingType type, void* value);
    const std::vector<Binding>& Bindings() const { return m_bindings; }

private:
    friend class CDaoRecordset; // reuses one exchange object across moves
    UINT m_nFieldType = none;
    // The bindings of the exchange in hand are m_bindings[0 .. m_nFilled);
    // the list is written over in place, so that an exchange binding what
    // the last one bound (the usual case) copies nothing.
    std::vector<Binding> m_bindings;
    size_t m_nFilled = 0;
};

void DFX_Long(CDaoFieldExchange* pFX, const char* szName, long& value,
              DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Bool(CDaoFieldExchange* pFX, const char* szName, BOOL& value,
              DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_DateTime(CDaoFieldExchange* pFX, const char* szName, COleDateTime& value,
                  DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Text(CDaoFieldExchange* pFX, const char* szName, QString& value, int nPreAllocSize = 255,
              DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_LongBinary(CDaoFieldExchange* pFX, const char* szName, CLongBinary& value,
                    DWORD dwPreAllocSize = AFX_DAO_BINARY_DEFAULT_SIZE,
                    DWORD dwBindOptions = AFX_DAO_DISABLE_FIELD_CACHE);

class CDaoRecordset {
public:
    explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
    virtual ~CDaoRecordset(); // closes

    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    CDaoDatabase* m_pDatabase = nullptr;
    QString m_strFilter;
    QString m_strSort;
    int m_nFields = 0;
    int m_nDefaultType = dbOpenDynaset;

    // The catalogue file to open when m_pDatabase is null at Open.
    virtual QString GetDefaultDBName();
    // "[Table]": the table or view the set reads.
    virtual QString GetDefaultSQL();
    // Binds the members (DFX_ calls, in order).
    virtual void DoFieldExchange(CDaoFieldExchange* pFX);

    // lpszSQL empty: GetDefaultSQL(). A bracketed or plain table or view
    // name is accepted; anything else throws. Reads the keyset and fetches
    // the first row.
    virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const QString& lpszSQL = QString(),
                      int nOptions = 0);
    virtual void Close();
    BOOL IsOpen() const;

    // Reads the keyset again with the current filter and sort and moves to
    // the first row. A filter or sort that cannot be read throws and leaves
    // the previous keyset and position in force. Cancels a pending edit.
    virtual void Requery();

    BOOL IsBOF() const;
    BOOL IsEOF() const;
    BOOL IsDeleted() const;      // the current record was deleted through this set
    void MoveFirst();            // these throw "No current record" on an empty set
    void MoveLast();
    void MoveNext();             // past the last row: EOF; at EOF: throws
    void MovePrev();             // before the first row: BOF; at BOF: throws
    void Move(long lRows);
    // 0-based. A position past the end leaves the set at EOF, a negative one
    // at BOF, without a throw.
    void SetAbsolutePosition(long lPosition);
    long GetAbsolutePosition() const; // -1 at BOF or EOF
    long GetRecordCount() const;      // the keyset's size

    // Edits. Update writes the columns whose members changed since AddNew or
    // Edit (and those set Null); an Update that throws cancels the edit.
    // Records added appear at the end of the keyset; the current record
    // stays what it was. Delete removes the current record's row (through a
    // view: the row of its base table) and its key, so later positions shift
    // down by one; the set then has no current record until it moves.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int GetEditMode() const;
    BOOL CanUpdate() const;

    // Null flags of bound members (pv null: every field).
    void SetFieldNull(void* pv, BOOL bNull = TRUE);
    BOOL IsFieldNull(void* pv);

    // The SQL the set runs for its keyset (for tests and diagnostics).
    QString GetKeysetSQL() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
