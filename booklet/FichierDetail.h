// The detail files of a dossier's folder (".det"): lines separated by CRLF, in the encoding of their
// byte-order mark (UTF-8, UTF-16) or, without one, in the ANSI code page (CP1252). Read into UTF-8 lines and
// written back whole in the encoding they were read in: the new text goes to a file beside the old one,
// which it replaces by a rename only once complete, so that an interrupted write never leaves half a file.
#pragma once

#include <string>
#include <vector>

namespace kel {

enum class TEncodageDetail { Ansi, Utf8, Utf16LE, Utf16BE };

struct TFichierDetail {
  std::vector<std::string> Lignes;
  TEncodageDetail Encodage = TEncodageDetail::Ansi;
};

// The lines of the file (CRLF, LF or CR end a line; a last line break adds no empty line). EGestion "Lecture
// du fichier "%s" impossible !" when it cannot be read.
TFichierDetail LireFichierDetail(const std::string& Chemin);

// Every line followed by CRLF, the byte-order mark first for a Unicode encoding. EGestion "Ecriture du
// fichier "%s" impossible !" when it cannot be written; the old file is then left as it was.
void EcrireFichierDetail(const std::string& Chemin, const TFichierDetail& Fichier);

// The first line of the file Nom of Repertoire (found without regard to letter case) replaced by Entete, the
// other lines kept; an empty file gets Entete as its only line; a missing file is left missing.
void RemplacerEnteteDetail(const std::string& Repertoire, const std::string& Nom, const std::string& Entete);

// The column codes of a header line: the text before its first "|", after its first "#" when it has one, cut
// at each ";"; of each part the first word after its first ")", without a leading "-" (a numeric column).
// A part without a code (the empty one after a closing ";") defines no column.
std::vector<std::string> CodesColonnesDetail(const std::string& Entete);

}  // namespace kel
