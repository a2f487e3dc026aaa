// The group turnover of the CVAE (see GroupeCVAE.h).
#include "yearend/cet/GroupeCVAE.h"

#include <exception>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "reports/LiaisonExcel.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "yearend/cet/CalculCVAE.h"
#include "yearend/cet/ColonnesCVAE.h"
#include "yearend/cet/DeclarationsCVAE.h"

namespace kel {

namespace {

// Works out the group turnover and stores it in CET_CVAE with the parent's SIREN. A parent
// computes the grouping in its own dossier; a subsidiary closes its dossier, opens the parent's,
// computes there and reopens its own before writing. The context functions and data modules follow
// the open dossier, so the subsidiary's code is kept in a local before the switch, and the
// parent's total and SIREN before the return.
const char* const RegroupementCAGroupe = "CVAE_CA_REF_GR";

void EcrireCAGroupe(Currency Total) {
  CreerLigneCVAE();
  // The UPDATE has no WHERE because the table is treated as holding a single row for the dossier;
  // CreerLigneCVAE is called first so that there is a row to update.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "UPDATE CET_CVAE SET CVAE_CAGR_N1 = :CA", false);
  q->ParamByName("CA").SetAsCurrency(Total);
  q->ExecSQL();
}

// The statistics code of a booklet grouping; empty when the booklet has none.
std::string CodeStatistique(const std::string& Regroupement) {
  TKELTable* t = DataModuleBDDPlaq().TrouverTableRegroupement(Regroupement);
  return t == nullptr ? std::string() : Trim(t->FieldByName("REG_STAT").AsString());
}

}  // namespace

std::string LireCodeDossierMere() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_GRP_MERE FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  q->First();
  // No record and no parent code both give an empty string, which RecupererCAGroupeCVAE takes as
  // nothing to fetch.
  return q->Eof() ? std::string() : Trim(q->FieldByName("DOS_GRP_MERE").AsString());
}

// True also covers the cases with nothing to do: a dossier outside any group, or a subsidiary
// without a parent code. False comes with a Message, and Refus tells a refusal made before any
// work from a failure while handling the parent's dossier.
bool RecupererCAGroupeCVAE(bool EmpecherRecup, std::string& Message, std::string& ErreurListe, bool* Refus) {
  Message.clear();
  ErreurListe.clear();
  if (Refus != nullptr) *Refus = false;
  if (DataModuleBDDCommun().ModeAccesClient()) {
    Message = "Impossible de récupérer le chiffe d'affaire du groupe en " + NomApplication() + ".";
    if (Refus != nullptr) *Refus = true;
    return false;
  }
  if (EmpecherRecup) {
    Message = "Impossible de récupérer le chiffe d'affaire du groupe depuis le contrôle des travaux d'inventaire.";
    if (Refus != nullptr) *Refus = true;
    return false;
  }
  if (EstMereGroupe()) {
    // A group without tax consolidation keeps its member companies' figures in their list, brought up to date
    // before the group turnover is read.
    const auto& societes = LancementsPlaquette().GestionSocietesMembres;
    if (DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC && societes) {
      try {
        societes(CodeDossierEnCours(), MillesimeEtats("2050-1"), true, FinExercice());
      } catch (const std::exception& e) {
        // A failure to update the list does not stop the work: it is reported apart in
        // ErreurListe, and the turnover is still computed and stored.
        ErreurListe = e.what();
      }
    }
    const Currency total = CalculerRegroupementLiasse(RegroupementCAGroupe, false);
    EnregistrerSirenMereCVAE(DataModuleBDDCommun().EnregDossier().DOS_SIREN);
    EcrireCAGroupe(total);
    return true;
  }
  if (!EstFilialeGroupe()) return true;
  const std::string mere = LireCodeDossierMere();
  if (mere.empty()) return true;

  const std::string propre = CodeDossierEnCours();
  const TAppli appli = AppliEnCours();
  Currency total;
  std::string siren;
  bool mereOuverte = false;
  FermerDossierGeneral(appli, false);
  try {
    OuvrirDossierGeneral(mere, appli, false, false, true, true, false);
    mereOuverte = true;
    total = CalculerRegroupementLiasse(RegroupementCAGroupe, false);
    siren = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
    // Cleared before the close, so that an exception thrown by the close itself does not make the
    // handler close the same dossier again.
    mereOuverte = false;
    FermerDossierGeneral(appli, false);
  } catch (const std::exception& e) {
    Message = e.what();
    if (mereOuverte) {
      try {
        FermerDossierGeneral(appli, false);
      } catch (const std::exception&) {
        // The parent's own failure is the one reported.
      }
    }
    // The subsidiary's dossier is reopened on the failure path too, since the caller expects to
    // find it open; nothing has been written at this point.
    OuvrirDossierGeneral(propre, appli, false, false, true, true, false);
    return false;
  }
  OuvrirDossierGeneral(propre, appli, false, false, true, true, false);
  // The writes wait until the subsidiary's dossier is open again, otherwise they would land in the
  // parent's.
  EnregistrerSirenMereCVAE(siren);
  EcrireCAGroupe(total);
  const std::string code = CodeStatistique("CVAE_CH_GR");
  if (!code.empty()) {
    int a = 0, m = 0, j = 0;
    const TDateTime revision = DateRevision();
    DecodeDate(revision, a, m, j);
    // The month is passed only for a revision date set and different from the year end: a revision
    // on 30 June in a year ending 31 December gives 6, one on 31 December gives 0.
    const int32_t mois = revision != 0 && revision != FinExercice() ? m : 0;
    EcrireExtraComptableCVAE(code, mois, false, std::string(), total, false);
  }
  return true;
}

}  // namespace kel
