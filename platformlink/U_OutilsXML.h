// The small XML text helpers that the document-management exchange and the EDI files share: the escaping of
// the five reserved characters and of the euro sign, the decoding back, and a tag reader that takes the
// first value of a tag without parsing the document (the answers it reads are flat and small).
#pragma once

#include <string>

namespace kel {

// "&", the double quote, the apostrophe, "<", ">" and "€" replaced, in that order and everywhere, by "&amp;",
// "&quot;", "&apos;", "&lt;", "&gt;" and "&#128;" (so an "&lt;" already in the text becomes "&amp;lt;").
std::string RemplacerCaracteresReserves(const std::string& Texte);
// "&quot;", "&amp;", "&apos;", "&lt;", "&gt;" and "&#128;" turned back into their characters.
std::string DecoderEntitesXML(const std::string& Texte);
// In a copy of Texte where "&lt;" and "&gt;" became "<" and ">": the characters after the first opening tag
// "<Balise>" up to the next "<"; empty when the tag is absent or self-closing, or when nothing closes the value.
std::string LireBaliseXML(const std::string& Balise, const std::string& Texte);
// Texte holds "<Balise>" and "</Balise>", or "<Balise />".
bool BaliseXMLExiste(const std::string& Balise, const std::string& Texte);

}  // namespace kel
