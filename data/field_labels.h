#pragma once
// The label the user gave a field item ([Sort].[ItemName]), as the open
// catalogue's document holds it.

#include <QString>

class CLumarionDoc;

// "" when the document has no item of that id (no catalogue open).
QString FieldItemLabel(const CLumarionDoc& doc, long nItemID);
