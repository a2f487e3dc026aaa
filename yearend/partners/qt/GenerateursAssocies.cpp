/*
 * Runs the share-capital and partners' assistants unattended, turning each run into one result
 * that holds either the generated entry or the reasons for its absence. The capital run reads its
 * amount through a temporary table, prepares an entry and generates it without preview. The
 * partners' run drives the assistant's own form, which is never shown here, and takes over the
 * result the form built.
 */
#include "yearend/partners/qt/GenerateursAssocies.h"

#include <memory>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/partners/Associes2072.h"
#include "yearend/partners/CapitalSocial.h"
#include "yearend/partners/LectureAssocies.h"
#include "yearend/partners/ListesAssocies.h"
#include "yearend/partners/qt/F_Associe.h"

namespace kel {

const char* const MsgNbPartsNonRenseigne = "Le nombre total des parts n'est pas renseigné !";
const char* const MsgAvertissement2072Tous =
    "Des associés sont déjà présents sur les déclarations 2072 !\r\nLa génération des extra-comptables pour l'ensemble des associés va "
    "supprimer les informations que vous auriez pu saisie en complément.\r\nEtes-vous sûr ?";

// Period 0 is the current exercise up to the revision date and periods 1 to 4 are the earlier
// exercises. Only column N is read back, so the calculation must run before the query; no row or a
// null N gives zero.
Currency MontantCapitalFinExercice() {
  TGenerationES es(true);
  es.FNomTable = "TMP_CAP_SOC";
  TPeriodes periodes{};
  periodes[0] = TPeriode{DebutExercice(), DateRevision()};
  for (int32_t i = 1; i < 5; ++i) periodes[i] = TPeriode{DebutExerciceNMoins(i), FinExerciceNMoins(i)};
  es.SetPeriodes(periodes);
  es.FListeRegroup = {"CAPITAL_SOCIAL"};
  es.Executer();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT N FROM TMP_CAP_SOC");
  return q->Eof() || q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
}

std::unique_ptr<TORIGenRetour> TOGECS::Generer() {
  auto retour = std::make_unique<TORIGenRetour>(true);
  const TDateTime revision = DateRevision();
  const TPlaceCapital place = PlaceCapitalSocial(revision);
  TCapitalSocial capital = ChargerCapitalSocial(revision, MontantCapitalFinExercice());
  TGenererEcritureAssistant g;
  g.AfficherMessageTermine = false;
  const std::string refus = PreparerGenerationCapital(g, capital, place);
  std::unique_ptr<TORIGenRetour> genere = refus.empty() ? g.GenererSansPrevisualisation(SaisieAnaAuto()) : nullptr;
  // The marks are cleared only when nothing refused the preparation and the capital is not in use,
  // so a refused run leaves them as they were.
  if (refus.empty() && !capital.Utilise()) EffacerMarquesCapital();
  // This test comes before the refusal: with a capital not in use, the result says there is
  // nothing to generate and the refusal text is not added.
  if (!capital.Utilise()) {
    retour->ListMsgGen->push_back(MsgRienAGenererCapital);
  } else if (genere && genere->Generee) {
    return genere;
  } else {
    if (!refus.empty()) retour->ListMsgGen->push_back(refus);
  }
  return retour;
}

std::unique_ptr<TORIGenRetour> TOGEASSOCIES::Generer() {
  auto retour = std::make_unique<TORIGenRetour>(true);
  TFormAssocie f;
  f.Initialisation();
  f.GenAuto = true;
  f.SaisieAnaAutoGenEcr = SaisieAnaAuto();
  if (PlanReferenceDossier() == "SCI") {
    // Any answer but yes returns the result without a message, before the form has generated
    // anything.
    if (KelMessageDlg::Afficher(MsgAvertissement2072Tous, mtWarning, mbYesNo) != mrYes) return retour;
    f.Attente3165SurTraitement();
  } else {
    // The lists of the forms with their detail blocks, then the partners holding ten per cent.
    f.Attente3165SurTraitement();
    f.Attente3359SurTraitement();
  }
  // The form is local and dies on return, so a generated result is taken out of it instead of
  // being pointed to.
  if (f.ORIGenRetour() && f.ORIGenRetour()->Generee) return f.PrendreORIGenRetour();
  if (!f.MessageVerification().empty()) retour->ListMsgGen->push_back(f.MessageVerification());
  return retour;
}

}  // namespace kel
