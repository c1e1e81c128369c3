#pragma once
// The columns of a catalogue record that both the Main set and the join
// set bind: declared once here, with the runs of bindings the two sets
// share. Each set binds the runs in its own order around its own columns.

#include "platform/dao/dao_recordset.h"

struct CRecordFields {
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
    long m_FrameNum = 0;
    long m_PlayTime = 0;
    QString m_VolumeSerialNo;
    QString m_Reserved1;
    long m_Reserved3 = 0;

protected:
    // ID and Type.
    void ExchangeKey(CDaoFieldExchange* pFX);
    // OriginalPath to Binary, in stored order.
    void ExchangeFileColumns(CDaoFieldExchange* pFX);
    // Field1 to Field5, NumField1 to NumField5, DateField1 to DateField5.
    void ExchangeUserFields(CDaoFieldExchange* pFX);
    // FrameNum and PlayTime.
    void ExchangePlayColumns(CDaoFieldExchange* pFX);
    // VolumeSerialNo and Reserved1.
    void ExchangeVolumeColumns(CDaoFieldExchange* pFX);
};
