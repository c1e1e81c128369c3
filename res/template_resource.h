#pragma once
// The empty catalogue the program carries (resource "TEMPLATE"/"DBTEMPLATE").

#include <QByteArray>
#include <QString>

// The template's bytes, exactly as built.
QByteArray LoadCatalogTemplate();

// Writes the template to strPath through a temporary file beside it that is
// renamed into place, so a failure never leaves a half-written catalogue;
// what a crash of an older catalogue at that path left beside it is removed
// first. Refused while that path is open. Returns false (with a reason) on
// failure; an existing file is replaced.
bool WriteCatalogTemplate(const QString& strPath, QString* pError = nullptr);
