// The writing half of a transfer into an accounting interchange (IN) file. A subclass gathers accounts and
// entry lines from wherever they come (the dossier's entries, another program's export) into two lists of
// plain text records; TTrfEnIn turns them into the fixed-width lines "4" (account) and "2" (entry line),
// groups the entry lines into entries between the lines "1" and "3", and lists the records it could not
// write. It opens no database and checks no accounting rule: what a subclass puts into a field reaches the
// file cut or padded to the field's width, except the entry line's account and amount.
//
// The file is written in the OEM code page (the euro sign as byte 0x80) with CR LF line ends, through the
// interchange line writer, since the importers read every IN file in that code page. Lines go to the file as
// they are composed; the records themselves stay in the two lists until Executer returns.
//
// One object is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One entry line. Every field is a text as it is to be written, except FINT_ORDRE (never written).
// FINT_TYP and FINT_JL are not written (the line writes its own constants); FINT_LOT serves only the batch
// break. FINT_DAT is "yymmdd"; FINT_MT a decimal text ("1234,5"); FINT_DC "0" debit, "1" credit, "2"
// negative debit, "3" negative credit.
class TListeVarIN2 {
public:
  std::string FINT_TYP, FINT_JL, FINT_DAT, FINT_PIE, FINT_LIB, FINT_CPT, FINT_DC, FINT_MT, FINT_ECH, FINT_REG,
      FINT_LET, FINT_ANO, FINT_ANC, FINT_INT, FINT_JAL, FINT_TJL, FINT_EIC, FINT_NLET, FINT_TRANS, FINT_DIV,
      FINT_DEVISE, FINT_ANCIEN, FINT_RAPDOR, FINT_LP1, FINT_EICCCP, FINT_PIE2, FINT_ANA1, FINT_ANA2,
      FINT_ANA3, FINT_LIBANA, FINT_REF, FINT_TVA, FINT_CPT_TRF, FINT_REF32, FINT_DAAID, FINT_RESAZ, FINT_EXT,
      FINT_QTE, FINT_QTU, FINT_ECR_GED, FINT_LE_GED, FINT_LONG_ANA1, FINT_LONG_ANA2, FINT_LONG_ANA3,
      FINT_TAUX, FINT_PIE3, FINT_LET_CODE, FINT_LOT;
  int32_t FINT_ORDRE = 0;
};

// One account. Every field a text, amounts written as the subclass formatted them; INP_TYP is not written.
class TListeVarIN4 {
public:
  std::string INP_TYP, INP_CPT, INP_NOM, INP_GRP, INP_CEN, INP_LET, INP_NLET;
  std::string CUM1, CUM2, CUM3, CUM4, CUM5, CUM6, CUM7, CUM8, CUM9, CUM10;
  std::string INP_NDED, INP_DEVISE1, INP_DEVISE2, INP_REV, INP_REL, INP_MAJ;
  std::string INP_QTE1, INP_QTE2, INP_QTE3, INP_QTE4, INP_QTU, INP_QT;
  std::string CUM_NM3_D, CUM_NM3_C, CUM_NM4_D, CUM_NM4_C, CUM_NM5_D, CUM_NM5_C, CUM_NM6_D, CUM_NM6_C,
      CUM_NM7_D, CUM_NM7_C, CUM_NM8_D, CUM_NM8_C, CUM_NM9_D, CUM_NM9_C;
  std::string INP_COL, INP_CPT_COL, INP_DEVISE, INP_DERN_LET;
};

class TTrfEnIn {
public:
  // ListeJnl: codes of the journals kept in piece mode (copied). Flags false, no file name, no error.
  explicit TTrfEnIn(const TStringList& ListeJnl);
  virtual ~TTrfEnIn();
  TTrfEnIn(const TTrfEnIn&) = delete;
  TTrfEnIn& operator=(const TTrfEnIn&) = delete;

  // Fills ListeEnreg4 and ListeEnreg2 with the records to write, in output order. The result is ignored.
  virtual bool Traitement() = 0;

  // Writes NomFichier + "in" (created or overwritten): the accounts, then the entries. True when at least
  // one entry line was written. A file that cannot be created raises EFOpenError before Traitement runs;
  // a record that cannot be composed or written is left out and its message added to Erreurs.
  bool Executer();

  // The amount text as an IN amount of Largeur characters: hundredths, zero-filled, a negative amount's last
  // digit d written as the letter of code 112 + d ("-12,34", 12 gives "00000000123t"). Only digits, ",",
  // "-" and "." are read ("." as the decimal separator; nothing left is 0). An amount that does not fit the
  // width, or has more than two decimals, raises EConvertError: it is never cut.
  static std::string FormaterMontantIN(const std::string& Montant, int32_t Largeur);

  // The two record lines, without their line end (program text, cut and padded to their widths).
  static std::string LigneCompte(const TListeVarIN4& Enreg);
  static std::string LigneEcriture(const TListeVarIN2& Enreg);

  std::string NomFichier;  // without its last two letters: the writer appends "in"
  TStringList Erreurs;
  bool RupturePiece = false;
  bool RuptureLot = false;
  bool QuibClient = false;
  bool Centraliser = false;
  TStringList ListeJnxPiece;

protected:
  // Exist only while Executer runs; they own their records.
  std::vector<std::unique_ptr<TListeVarIN2>> ListeEnreg2;
  std::vector<std::unique_ptr<TListeVarIN4>> ListeEnreg4;

private:
  static void ComposerLigneEcriture(const TListeVarIN2& Enreg, std::string& Ligne);
  bool EstJournalPiece(const std::string& Journal) const;
  bool Rupture(const TListeVarIN2& P, const TListeVarIN2& C) const;
};

}  // namespace kel
