// The EDI-TDFC run's file names, references, removals and daily counter. The log rows of a refused file are
// removed by every message key the file recorded: keeping any of them would leave the sent-files log naming
// a filing that never left the firm.
#include "edi/tdfc/EnvoiTDFC.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "edi/EnvoiEDITVA.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {
// The statements in this file take their text and date values through this Jet writer, so a quote
// inside a code or a key cannot break the SQL.
const KELValSQL& Sql() { return KELValSQLJet::Instance(); }
}  // namespace

std::string NumeroReleaseTDFC(int32_t Millesime) { return Millesime == 2027 ? "2701" : "2601"; }

// With a control reference of 123456789 the prefix is "3456789"; 4512 stays "4512", with no
// padding.
std::string ReferenceEmetteurTDFC(bool EnvoiDirect, const std::string& AgrementDGI, int32_t ReferenceControle,
                                  TDateTime Aujourdhui, TDateTime DateCompteur, int32_t CompteurJour) {
  std::string prefixe = AgrementDGI;
  if (!EnvoiDirect) {
    prefixe = std::to_string(ReferenceControle);
    if (prefixe.size() > 7) prefixe = prefixe.substr(prefixe.size() - 7);
  }
  return prefixe + ReferenceEmetteurEDITVA(Aujourdhui, DateCompteur, CompteurJour);
}

// The first flag set wins: a sending with both AttestationOG and ExamenConformite is marked
// "ATTESTOG".
std::string TEnvoiSpecialTDFC::Marque() const {
  if (AttestationOG) return "ATTESTOG";
  if (CompteRenduMission) return "CRMOGA";
  if (ExamenConformite) return "ECF";
  return "";
}

std::string CheminFichierTDFC(const std::string& Dossier, const std::string& NomFichier, const std::string& Reference,
                              const std::string& CodeDestinataire, const std::string& Millesime,
                              const TEnvoiSpecialTDFC& Special) {
  std::string dossier = Dossier;
  while (dossier.size() > 1 && (dossier.back() == '/' || dossier.back() == '\\')) dossier.pop_back();
  // Stem "F", reference "R1", recipient "D", the ECF flag and year "2026" give "F_R1DECF.ca6". A
  // year of fewer than four characters leaves a bare ".ca".
  std::string nom = NomFichier + "_" + Reference + CodeDestinataire + Special.Marque() + ".ca" +
                    (Millesime.size() >= 4 ? Millesime.substr(3, 1) : std::string());
  return dossier + "/" + nom;
}

void SupprimerFichiersGeneresTDFC(std::vector<std::string>& ListeFicGen, const std::vector<std::string>& ListeNumOrig,
                                  int32_t Indice) {
  bool supprime = false;
  for (size_t i = 0; i < ListeFicGen.size(); ++i) {
    // Any negative index takes the whole list; one past the end matches no file, and the rows then
    // stay too.
    if (Indice >= 0 && static_cast<size_t>(Indice) != i) continue;
    std::error_code e;
    // The error_code form does not throw. A file already absent raises no error, so it counts as
    // removed and its rows are still deleted.
    std::filesystem::remove(ListeFicGen[i], e);
    if (!e) supprime = true;
  }
  // Without keys the WHERE clause would be empty and the DELETE malformed.
  if (!supprime || ListeNumOrig.empty()) return;
  std::string condition;
  for (const std::string& cle : ListeNumOrig)
    condition += (condition.empty() ? "" : " OR ") + Format("(GET_NUM = %s)", Sql().Texte(cle).c_str());
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM GEN_EDI_TDFC WHERE " + condition);
}

TCompteurJourTDFC LireCompteurJourTDFC(const std::string& CodeCabinet) {
  TCompteurJourTDFC c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT CAB_DATE_CPT, CAB_NUM_GEN_JOUR FROM CABINET_PARAMETRE WHERE CAB_CODE = " + Sql().Texte(CodeCabinet));
  // With no row, or with null columns, the zeros of TCompteurJourTDFC remain, which read as a
  // counter of another day.
  if (q->Eof()) return c;
  if (!q->FieldByName("CAB_DATE_CPT").IsNull()) c.Date = q->FieldByName("CAB_DATE_CPT").AsDateTime();
  if (!q->FieldByName("CAB_NUM_GEN_JOUR").IsNull()) c.Numero = q->FieldByName("CAB_NUM_GEN_JOUR").AsInteger();
  return c;
}

// ReferenceEmetteurTDFC numbers a file CompteurJour + 1, so the counter passed to it must be read
// before this call; read afterwards, it would give the next file's number.
void AvancerCompteurJourTDFC(const std::string& CodeCabinet, TDateTime Aujourdhui) {
  const TCompteurJourTDFC c = LireCompteurJourTDFC(CodeCabinet);
  // Whole days are compared, the time being dropped: a counter at 4 today goes to 5, while one of
  // yesterday restarts at 1.
  const bool duJour = std::floor(c.Date) == std::floor(Aujourdhui);
  KELBdd::ExecuterSQL("DB_C_COMPTA", Format("UPDATE CABINET_PARAMETRE SET CAB_DATE_CPT = %s, CAB_NUM_GEN_JOUR = %d WHERE CAB_CODE = %s",
                                            Sql().DateHeure(std::floor(Aujourdhui)).c_str(), duJour ? c.Numero + 1 : 1,
                                            Sql().Texte(CodeCabinet).c_str()));
}

// Only the first character of the recipient types counts, and the setting must match "TRUE"
// exactly, case included.
bool FichierASecuriserTDFC(bool Direct, const std::string& TypesDestinataires, const std::string& SecurisationFichier) {
  return Direct && !TypesDestinataires.empty() && TypesDestinataires[0] == 'D' && SecurisationFichier == "TRUE";
}

std::vector<std::string> ArgumentsChiffresClesTDFC(const std::string& Programme, const std::string& Collaborateur,
                                                   const std::string& MotDePasse, const std::string& Serveur,
                                                   const std::string& Base, const std::string& Fichier,
                                                   const std::string& CodeClient) {
  std::vector<std::string> a = {Programme, "-USER=" + Collaborateur};
  // Passed as received, with no option name added. When it is empty the item is left out and the
  // following ones move up by one.
  if (!MotDePasse.empty()) a.push_back(MotDePasse);
  for (const std::string& s : {"-SERVEUR=" + Serveur, "-BASE=" + Base, "-FICHIEREDI=" + Fichier, "-ADR_CODE=" + CodeClient})
    a.push_back(s);
  return a;
}

}  // namespace kel
