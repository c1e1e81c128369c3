/*
 * Binds the columns of a catalogue record in blocks, which a derived record set such as CMainSet
 * calls from its own DoFieldExchange. The blocks do not call SetFieldType, so the caller must do
 * that first. Each column bound here counts towards the field total the caller gives its
 * constructor.
 */
#include "data/record_fields.h"

// Two columns.
void CRecordFields::ExchangeKey(CDaoFieldExchange* pFX)
{
    DFX_Long(pFX, "[ID]", m_ID);
    DFX_Long(pFX, "[Type]", m_Type);
}

// Fourteen columns. Adding one here means raising the total of each record set that calls this
// block, 40 in CMainSet.
void CRecordFields::ExchangeFileColumns(CDaoFieldExchange* pFX)
{
    DFX_Text(pFX, "[OriginalPath]", m_OriginalPath);
    DFX_Text(pFX, "[OriginalName]", m_OriginalName);
    DFX_Long(pFX, "[FileSize]", m_FileSize);
    DFX_Text(pFX, "[Extention]", m_Extention);
    DFX_Long(pFX, "[BitsPerPixel]", m_BitsPerPixel);
    DFX_Long(pFX, "[Width]", m_Width);
    DFX_Long(pFX, "[Height]", m_Height);
    DFX_DateTime(pFX, "[CreatedDate]", m_CreatedDate);
    DFX_DateTime(pFX, "[ModifiedDate]", m_ModifiedDate);
    DFX_DateTime(pFX, "[RegistratedDate]", m_RegistratedDate);
    DFX_Text(pFX, "[Title]", m_Title);
    DFX_Text(pFX, "[Comment]", m_Comment);
    DFX_Long(pFX, "[GroupID]", m_GroupID);
    DFX_LongBinary(pFX, "[Binary]", m_Binary);
}

// Fifteen columns: five texts, five numbers and five dates.
void CRecordFields::ExchangeUserFields(CDaoFieldExchange* pFX)
{
    DFX_Text(pFX, "[Field1]", m_Field1);
    DFX_Text(pFX, "[Field2]", m_Field2);
    DFX_Text(pFX, "[Field3]", m_Field3);
    DFX_Text(pFX, "[Field4]", m_Field4);
    DFX_Text(pFX, "[Field5]", m_Field5);
    DFX_Long(pFX, "[NumField1]", m_NumField1);
    DFX_Long(pFX, "[NumField2]", m_NumField2);
    DFX_Long(pFX, "[NumField3]", m_NumField3);
    DFX_Long(pFX, "[NumField4]", m_NumField4);
    DFX_Long(pFX, "[NumField5]", m_NumField5);
    DFX_DateTime(pFX, "[DateField1]", m_DateField1);
    DFX_DateTime(pFX, "[DateField2]", m_DateField2);
    DFX_DateTime(pFX, "[DateField3]", m_DateField3);
    DFX_DateTime(pFX, "[DateField4]", m_DateField4);
    DFX_DateTime(pFX, "[DateField5]", m_DateField5);
}

// Two columns, kept apart from the file columns so that a set can bind its own columns between the
// blocks, as CMainSet does.
void CRecordFields::ExchangePlayColumns(CDaoFieldExchange* pFX)
{
    DFX_Long(pFX, "[FrameNum]", m_FrameNum);
    DFX_Long(pFX, "[PlayTime]", m_PlayTime);
}

// Two columns; Reserved3 is not among them and is bound by CMainSet itself.
void CRecordFields::ExchangeVolumeColumns(CDaoFieldExchange* pFX)
{
    DFX_Text(pFX, "[VolumeSerialNo]", m_VolumeSerialNo);
    DFX_Text(pFX, "[Reserved1]", m_Reserved1);
}
