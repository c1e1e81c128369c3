#pragma once
// Table Main, one record at a time: opened empty ("[ID] = -1"), filtered to
// one id to read or edit that record, and used to add records.

#include "data/catalog_recordset.h"

class CMainSet : public CCatalogRecordset {
public:
    explicit CMainSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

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
    QString m_RelatedAppExePath;
    CLongBinary m_RelatedAppIcon;
    QString m_RelatedAppName;
    long m_FrameNum = 0;
    long m_PlayTime = 0;
    long m_ImageListCount = 0;
    QString m_VolumeSerialNo;
    QString m_Reserved1;
    long m_Reserved3 = 0;
};
