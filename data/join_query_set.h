#pragma once
// The records the views show: every Main row with its group's columns, read
// through the view JoinSet. How many columns it binds depends on the
// catalogue's schema level (39, 41 or 42). In ids-only mode (m_bIDOnly set
// together with m_nFields = 2) a move fetches only ID and Type.

#include "data/catalog_recordset.h"

class CJoinQuerySet : public CCatalogRecordset {
public:
    CJoinQuerySet(CDaoDatabase* pDatabase = nullptr, int nSchemaLevel = 2);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    // The bound columns of a level: 39 for 0, 41 for 1, 42 for 2 and up.
    static int FieldCountForLevel(int nSchemaLevel);

    int m_nSchemaLevel;
    BOOL m_bIDOnly = FALSE;

    long m_ID = 0;
    long m_Type = 0;
    QString m_OriginalPath;
    QString m_OriginalName;
    long m_FileSize = 0;
    QString m_Extention;
    long m_BitsPerPixel = 0;
    long m_Width = 0;
    long m_Height = 0;
    COleDateTime m_CreatedDate;
    COleDateTime m_ModifiedDate;
    COleDateTime m_RegistratedDate;
    QString m_Title;
    QString m_Comment;
    long m_GroupID = 0;
    CLongBinary m_Binary;
    QString m_RelatedAppName;
    QString m_RelatedAppExePath;
    CLongBinary m_RelatedAppIcon;
    QString m_Field1;
    QString m_Field2;
    QString m_Field3;
    QString m_Field4;
    QString m_Field5;
    long m_NumField1 = 0;
    long m_NumField2 = 0;
    long m_NumField3 = 0;
    long m_NumField4 = 0;
    long m_NumField5 = 0;
    COleDateTime m_DateField1;
    COleDateTime m_DateField2;
    COleDateTime m_DateField3;
    COleDateTime m_DateField4;
    COleDateTime m_DateField5;
    QString m_GroupName;
    long m_ParentID = 0;
    long m_GID = 0;
    long m_FrameNum = 0;
    long m_PlayTime = 0;
    QString m_VolumeSerialNo;
    QString m_Reserved1;
    long m_Reserved3 = 0;
};
