// The log of the electronic filings (GEN_EDI_TDFC): one row per file and recipient, inserted by the
// generators, updated by the report readers. This unit holds the row the generators insert, the check of an
// earlier first sending, the application of a report to the rows of an origin number, and the labels shown
// for the stored codes (family, kind, recipient, sending, acceptance, times).
//
// Values reach SQL as quoted literals of the data layer. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// A row as a generator inserts it.
struct TLigneJournalEDI {
  std::string CAB_CODE, DOS_CODE, GET_NUM, GET_ROF, GET_FICHIER, GET_TYPE_ENVOI, GET_TYPE_DECL, GET_TYPE_EDI,
      GET_COL_CODE, GET_IDENT_DEST, GET_ATTESTATION_OG;
  int32_t GET_MILLESIME = 0;
  TDateTime GET_DATE = 0, GET_HEURE = 0, GET_PERIODE = 0;
  bool GET_PREM_ENVOI = false;
  Currency GET_MTT_TELEREGLER;
};

// Inserts the row into the log of the alias (DB_C_COMPTA, or DB_C_PAIE for the payroll filings) and returns
// its GET_CODE. The time keeps hours and minutes only.
int32_t InsererLigneJournalEDI(const TLigneJournalEDI& Ligne, const std::string& Alias = "DB_C_COMPTA");
// The log holds a first sending of the firm and dossier whose file name matches "*" + Debut + "*" + Fin.
bool ExistePremierEnvoiEDI(const std::string& CodeCabinet, const std::string& CodeDossier, const std::string& Debut,
                           const std::string& Fin, const std::string& Alias = "DB_C_COMPTA");

// The WHERE condition of the rows whose GET_NUM begins with the origin number, narrowed to those whose recipient
// begins with Destinataire when there are such rows (no narrowing for an empty Destinataire).
std::string ConditionEnvoisDuRapportEDI(const std::string& NumeroOrigine, const std::string& Destinataire,
                                        const std::string& Alias = "DB_C_COMPTA");
// A report applied to the rows whose GET_NUM begins with the origin number, narrowed to those whose recipient
// begins with Destinataire when there are such rows: the partner's level and text (Partenaire) or the final
// recipient's level and report file, and the reception date and time. The number of rows updated.
int32_t AppliquerRapportEDI(const std::string& NumeroOrigine, const std::string& Destinataire, bool Partenaire,
                            const std::string& Niveau, const std::string& Texte, TDateTime Reception,
                            const std::string& Alias = "DB_C_COMPTA");

// ---- Labels of the stored codes ----------------------------------------------------------------------------------
// The family label: short ("TVA") or long ("EDI-TVA", empty where the prints give none).
std::string LibelleFamilleEDI(const std::string& TypeEdi, bool Long = false);
// The kind label of a row from its family, kind and obligation reference (payroll natures for B, U, D, S).
std::string LibelleTypeDeclarationEDI(const std::string& TypeEdi, const std::string& TypeDecl,
                                      const std::string& Rof, bool Long = false);
// The recipient shown: the first 3 characters (20 in the payroll application), and the regime of a DSN.
std::string DestinataireAfficheEDI(const std::string& IdentDest, const std::string& TypeEdi, bool Paie = false);
std::string TypeEnvoiNomEDI(const std::string& TypeEnvoi);
// "R" is named only in the prints (AvecReponse).
std::string NiveauAccNomEDI(const std::string& Niveau, bool AvecReponse = false);
// "hh:mm", empty for a time of 0.
std::string HeureFormateeEDI(TDateTime Heure);

}  // namespace kel
