// The booklet generation screen's opening and launches (see U_OuvertureChoixEnch.h).
#include "booklet/screen/U_OuvertureChoixEnch.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/screen/U_ModelesChoixEnch.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Each right comes from one call of AutoriserFonctionDossier for the same collaborator and
// dossier. The table ties a field, by member pointer, to its function code, so a new right needs
// both a field in the structure and a row here; a field without a row keeps its false default.
TDroitsChoixEnch DroitsChoixEnch() {
  const std::string col = CodeCollaborateur(), dos = CodeDossierEnCours();
  static constexpr std::pair<bool TDroitsChoixEnch::*, const char*> droits[] = {
      {&TDroitsChoixEnch::Ouvrir, "QGEN"},      {&TDroitsChoixEnch::CtrlCoherence, "RCTH"},
      {&TDroitsChoixEnch::EdiTdfc, "CEDI"},     {&TDroitsChoixEnch::TousRegimes, "QGTR"},
      {&TDroitsChoixEnch::EtatsPerso, "QGEP"},  {&TDroitsChoixEnch::Avance, "QGAV"},
      {&TDroitsChoixEnch::Rechercher, "QGRE"},  {&TDroitsChoixEnch::Editeur, "TPED"},
      {&TDroitsChoixEnch::ParamEnchainement, "QPPE"}, {&TDroitsChoixEnch::CreerEnchainement, "QPCE"}};
  TDroitsChoixEnch d;
  for (const auto& [droit, code] : droits) d.*droit = AutoriserFonctionDossier(col, code, dos);
  return d;
}

// Outside company-access mode the first test settles the answer and the collaborator's connection
// is not consulted.
bool AccesModelesChoixEnch() {
  return !DataModuleBDDCommun().ModeAccesClient() || ConnexionCollaborateur().AccesCollabComptaEntWeb();
}

bool RaisonSocialeCabinetParDefaut() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT CAB_AFF_RS FROM CABINET_PARAMETRE WHERE CAB_CODE = " + KELValSQLJet::Instance().Texte(CodeCabinetEnCours()));
  // Eof is tested first because the field can be read only when the firm has a row.
  return !q->Eof() && q->FieldByName("CAB_AFF_RS").AsBoolean();
}

TEnTeteChoixEnch EnTeteChoixEnch() {
  TEnTeteChoixEnch e;
  const TDateTime revision = DateRevision();
  // A zero date stands for no revision date: the parentheses stay and only the date is left blank.
  e.Revision = "(Révision au " + (revision == 0 ? std::string() : DateToStr(revision)) + ")";
  e.Code = CodeDossierEnCours();
  e.Exercice = DateToStr(DebutExercice()) + " - " + DateToStr(FinExercice());
  const std::string nom = NomDossier();
  e.Nom = nom.empty() ? std::string() : " - " + nom;
  return e;
}

bool PreparerOuvertureChoixEnch(TModelesChoixEnch& Modeles) {
  // The kind is set before the balance check and stays set even when that check returns false. A
  // PAR_MOD_CAB of 0 selects the dossier's own models.
  Modeles.AffecterBaseTable(ModeleCabinetDossier() == 0);
  return KELControleBalanceGL::CorrigerDesequilibre();
}

int32_t ModeleLancementAuto(std::string& Avertissement) {
  const int32_t code = DernierModeleUtilise();
  // The warning is rewritten on both paths, so a text left from an earlier call is cleared when a
  // model is found.
  Avertissement = code == 0 ? "Il n'y a aucun modèle de plaquette en cours !" : "";
  return code;
}

std::string PageARevenir() {
  std::string derniere;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_DER_ETAT_PLAQ FROM PARAMETRE");
    if (!q->Eof()) derniere = q->FieldByName("PAR_DER_ETAT_PLAQ").AsString();
  }
  // A blank label stops here; otherwise it could match a selected row that has no label.
  if (Trim(derniere).empty()) return std::string();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT TES_LIB FROM TMP_ETATS_SEL ORDER BY TES_ORDRE");
  // The first match in TES_ORDRE order wins, and the row's own spelling is returned: with "BILAN"
  // remembered and a row "Bilan", the result is "Bilan".
  for (; !q->Eof(); q->Next())
    if (UpperCase(q->FieldByName("TES_LIB").AsString()) == UpperCase(derniere)) return q->FieldByName("TES_LIB").AsString();
  return std::string();
}

TStringList EtatsDepotEDITDFC() {
  TStringList codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT DISTINCT ETA_CODE FROM TMP_ETATS_SEL ORDER BY ETA_CODE");
  for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("ETA_CODE").AsString());
  // The emptiness test comes before the insertion, so an empty result still tells the caller that
  // nothing is selected. Codes A and B give BALANC, A, B.
  if (!codes.empty()) codes.insert(codes.begin(), "BALANC");
  return codes;
}

bool EtatControleEDI(const std::string& EtaCode, TMemTable& Standard) {
  // FindKey searches on the table's current index, which must therefore start with the state code,
  // and it moves the cursor of Standard. The field read below belongs to the record found here.
  if (!Standard.Active() || !Standard.FindKey({Variant(EtaCode)})) return false;
  TField* f = Standard.FindField("ETA_EDI");
  // A missing column or a null flag counts as not EDI.
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}

// A code listed twice is kept twice, and each test moves the cursor of Standard.
TStringList EtatsControleEDIModele(const TStringList& ListeEtaCodeSel, TMemTable& Standard) {
  TStringList codes;
  for (const std::string& c : ListeEtaCodeSel)
    if (EtatControleEDI(c, Standard)) codes.push_back(c);
  return codes;
}

}  // namespace kel
