// The booklet printed for the AI assistant turned into text: the text of every page of the PDF, as poppler
// extracts it, after the first line of the summary (booklet/engine/U_GenerationPlaquetteIA.h), UTF-8
// without byte-order mark. A PDF without any text is left as it is.
//
// Guarantees: the text is written beside its final name and renamed once whole; the PDF is removed only
// then, so a failure leaves the PDF and no partial text.
#pragma once

#include <string>

namespace kel {

// The text of the pages, page after page, nothing between them; empty when the file cannot be read.
std::string TextePagesPDF(const std::string& Fichier);
// The PDF replaced by "<its path without extension>.txt" holding Entete and its text (a PDF printed under
// the ".txt" name is replaced in place). False, nothing touched, when the PDF holds no text. EGestion when
// the text cannot be written.
bool ConvertirPlaquetteEnTexte(const std::string& FichierPDF, const std::string& Entete);

}  // namespace kel
