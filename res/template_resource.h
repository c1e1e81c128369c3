#pragma once
// The empty catalogue the program carries (resource "TEMPLATE"/"DBTEMPLATE").

#include <QByteArray>
#include <QString>

// The template's bytes, exactly as built.
QByteArray LoadCatalogTemplate();

// Writes the template to strPath through a temporary file beside it that is
// renamed into place, so a failure never leaves a half-written catalogue.
// Returns false (with a reason) on failure; an existing file is replaced.
bool WriteCatalogTemplate(const QString& strPath, QString* pError = nullptr);
