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

namespace kel {

const char* const MsgNbPartsNonRenseigne = "Le nombre total des parts n'est pas renseigné !";
const char* const MsgAvertissement2072Tous =
    "Des associés sont déjà présents sur les déclarations 2072 !\r\nLa génération des extra-comptables pour l'ensemble des associés va "
    "supprimer les informations que vous auriez pu saisie en complément.\r\nEtes-vous sûr ?";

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
  if (refus.empty() && !capital.Utilise()) EffacerMarquesCapital();
  if (!capital.Utilise()) {
    retour->ListMsgGen->push_back(MsgRienAGenererCapital);
  } else if (genere && genere->Generee) {
    return genere;
  } else {
    if (!refus.empty()) retour->ListMsgGen->push_back(refus);
  }
  return retour;
}

void TOGEASSOCIES::Ecrire(TGenererEcritureAssistant& G, bool Garder) {
  G.AfficherMessageTermine = false;
  std::unique_ptr<TORIGenRetour> r = G.GenererSansPrevisualisation(SaisieAnaAuto());
  if (Garder && r) FRetour = std::move(r);
}

std::unique_ptr<TORIGenRetour> TOGEASSOCIES::Generer() {
  auto retour = std::make_unique<TORIGenRetour>(true);
  FRetour.reset();
  FMessageVerification.clear();
  const TContexteAssocies c = ContexteAssociesDossier();
  if (c.Plan == "SCI") {
    if (KelMessageDlg::Afficher(MsgAvertissement2072Tous, mtWarning, mbYesNo) != mrYes) return retour;
    TGenererEcritureAssistant g;
    FMessageVerification = Generer2072(0, g);
    if (FMessageVerification.empty()) Ecrire(g, true);
  } else {
    // The lists of the forms, then the detail blocks; a hidden run asks nothing: one pass for a shifted exercise.
    const auto liste = [&] {
      TGenererEcritureAssistant g;
      GenererListeAssocies(g, c, c.Imposition == 'S' ? 1 : 0);
      Ecrire(g, true);
    };
    const auto detail = [&] {
      TGenererEcritureAssistant g;
      GenererDetailAssocies(g, c);
      Ecrire(g, false);
    };
    if (c.Plan == "SCM") {
      TGenererEcritureAssistant g;
      GenererAssocies2036(g);
      Ecrire(g, true);
      liste();
      detail();
    } else if (c.Plan == "BNC" || c.Plan == "BNA" || (c.Plan == "NOT" && c.Imposition == 'R')) {
      TGenererEcritureAssistant g;
      GenererAssocies2035(g);
      Ecrire(g, false);
      detail();
    } else {
      liste();
      detail();
    }
    if (TotalPartsAssocies() != 0) {
      TGenererEcritureAssistant g;
      GenererAssocies10Pourcent(g);
      Ecrire(g, true);
    } else {
      FMessageVerification = MsgNbPartsNonRenseigne;
    }
  }
  if (FRetour && FRetour->Generee) return std::move(FRetour);
  if (!FMessageVerification.empty()) retour->ListMsgGen->push_back(FMessageVerification);
  return retour;
}

}  // namespace kel
