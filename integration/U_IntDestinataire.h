// TFormIntDestinataire: the recipients file ("INTDEST.txt", fields separated by ";", values possibly between
// double quotes) added to the firm's recipients (table DESTINATAIRE of the accounting commons, DB_C_COMPTA).
// The batch run calls Importer alone; the window's logic (its remembered file, its OK button) is here without
// a window, and what it shows goes through the message and modal roads, which never wait without an operator.
//
// What Importer guarantees: a recipient already known is never changed; each refused line becomes one line of
// the caller's list and the import goes on with the next line; every value of the file reaches SQL as a text
// literal of the SQL-literal helpers; a line with a value longer than its column is refused (one line), never
// stored cut. A file that cannot be read, or a statement
// the database refuses, raises to the caller (lines inserted before stay). The file is read as UTF-8 when it
// is valid UTF-8 (with or without a byte-order mark), else in the ANSI code page; a file whose mark says UTF-8
// and whose text is not is refused whole (one line, nothing added). A NUL byte reads as a blank,
// and a line damaged by a stray CR is one refused line ("Ligne n : ..."), as is the last line of a file cut in
// it (no line end, fewer fields than the lines before it). Main thread only.
#pragma once

#include <string>

#include "integration/interchange/U_IntErreurs.h"
#include "ui/TListeErreurs.h"

namespace kel {

class TFormIntDestinataire {
public:
  static constexpr const char* Caption = "Import des Destinataires";
  static constexpr const char* TitreChoixFichier = "Fichiers Destinataires QUIB (Compta)";
  static constexpr const char* FiltreFichiers = "Texte|*.txt";
  // Where the last file is remembered.
  static constexpr const char* CleRegistre = "Software\\VELTA-ROMIS\\Import\\Import Dest QUIB COMPTA";
  static constexpr const char* ValeurRegistre = "Fichier";

  // Reads the remembered file into the edit (default "C:\").
  TFormIntDestinataire();

  // Imports one file; the lines of the import are appended to Erreurs (the shared list), never cleared. The
  // number of recipients added.
  int32_t Importer(const std::string& Fichier, TListeErreurs& Erreurs);

  // The file edit: OK is enabled only when the file exists.
  const std::string& EditFichier() const { return FEditFichier; }
  void SetEditFichier(const std::string& Valeur);
  bool OKActif() const { return FOKActif; }
  // The folder the file chooser starts in: the edit's folder.
  std::string RepertoireChoix() const;

  // The OK button: the wait window "AttenteIntDest" runs AttenteIntDestSurTraitement, then the file is
  // remembered. A failed import is shown once by the wait window, which then raises EAbort (nothing remembered).
  void XPBitBtnOKClick();
  // The wait window's work: clears the window's error list, imports the edit's file into it, shows the list when
  // it holds lines, otherwise the information "Import terminé !".
  void AttenteIntDestSurTraitement();
  TFormIntErreurs& FormIntErreurs() { return FFormIntErreurs; }

private:
  std::string FEditFichier;
  bool FOKActif = false;
  TFormIntErreurs FFormIntErreurs;
};

}  // namespace kel
