/*
 * Builds the attendance sheet once as a set of report bands whose texts are closures, then fills
 * the data they read just before each print. AfficherFeuille only keeps the date and the two typed
 * counts, so it has to be called before the preview. AvantRapport then loads the rows of
 * TMP_PRESENCE, the dossier address, the actions or parts wording and the foot text. While the
 * report runs, the detail band resizes itself for each row and adds up the shares held, a sum the
 * summary band prints at the end.
 */
#include "yearend/partners/qt/F_EditionFeuillePresenceAG.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "reports/U_QRRichText.h"
#include "yearend/partners/EditionAsEtatAssocies.h"
#include "yearend/partners/FeuillePresenceAG.h"

namespace kel {

namespace {
// Printed width in millimetres; the signature column ends exactly on it (163 + 27 = 190).
constexpr double LargeurPresence = 190;
// Pixels at 96 per inch to millimetres.
constexpr double Mm(int32_t Pixels) { return Pixels * 25.4 / 96; }
}  // namespace

// No data exists yet when the bands are built, so variable texts are given as closures over this
// and are read at print time. A value captured here instead would stay at its initial state.
TFormEditionFeuillePresenceAG::TFormEditionFeuillePresenceAG(QWidget* Parent) : TFormEditionAssocieBase(Parent) {
  setObjectName("FormEditionFeuillePresenceAG");
  GestionMilliard = true;
  FRapport.Name = "QuickRepFeuillePresenceAG";
  FRapport.ReportTitle = "Feuille de présence";
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 50;
  qr::Libelle(entete, "QRLabelFeuille", "Feuille de présence", 0, 0, LargeurPresence, taCentre, 12, fsGras).Height = 6;
  qr::Expression(entete, "QRLabelTitre", [this] { return "Assemblée générale ordinaire du " + KELFormater::Date(FDateDecision); }, 0, 7,
                 LargeurPresence, taCentre, fsGras);
  qr::Expression(entete, "QRLabelDossier", [] { return LigneDossier(); }, 0, 14, 120);
  // The three address lines are 4.5 mm apart: tops at 18.5, 23 and 27.5. The index is captured by
  // value because each closure outlives the loop.
  for (int i = 0; i < 3; ++i)
    qr::Expression(entete, ("QRLabelAdresseDossier" + std::to_string(i + 1)).c_str(), [this, i] { return FAdresseDossier[i]; }, 0,
                   18.5 + 4.5 * i, 120);
  // Column titles are 9 mm high with word wrap, to hold the two-line texts such as "Nb mandats".
  // The label is found again by its name to set the wrap, so each name must be unique in the band.
  const auto titre = [&entete](const char* Nom, std::function<std::string()> T, double X, double L, TAlignementTexte A) {
    qr::Expression(entete, Nom, std::move(T), X, 36, L, A, fsGras).Height = 9;
    static_cast<TQRCustomLabel*>(entete.Trouver(Nom))->WordWrap = true;
  };
  // The wording is chosen when the title is printed, since FActions is only set in AvantRapport.
  const auto parts = [this](const char* Suite) { return std::string(FActions ? "Nb Actions" : "Nb de parts") + "\n" + Suite; };
  titre("QRLabelNom", [] { return std::string("Nom, Prénom ou Raison sociale"); }, 8, 90, taGauche);
  titre("QRLabelAdresse", [] { return std::string("Adresse"); }, 8, 90, taGauche);
  // Name and address share the left edge 8, so the address title is moved down from 36 to 40.5 to
  // sit under the name's.
  if (TQRPrintable* p = entete.Trouver("QRLabelAdresse")) p->Top = 40.5;
  titre("QRLabelDetenues", [parts] { return parts("détenues"); }, 104, 20, taDroite);
  titre("QRLabelMandats", [] { return std::string("Nb\nmandats"); }, 125, 14, taDroite);
  titre("QRLabelRepresentees", [parts] { return parts("représentées"); }, 140, 20, taDroite);
  titre("QRLabelSignature", [] { return std::string("Signature des présents\net mandataires"); }, 163, 27, taGauche);

  // An empty list or a negative index gives a static blank row, and an index past the end gives
  // the last row. The closures can therefore be evaluated outside the row loop, and the returned
  // reference stays valid.
  const auto ligne = [this]() -> const TLignePresence& {
    static const TLignePresence vide;
    if (FLignes.empty() || FLigne < 0) return vide;
    return FLignes[static_cast<size_t>(std::min<int>(FLigne, static_cast<int>(FLignes.size()) - 1))];
  };
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = Mm(68);
  qr::Expression(detail, "QRExprNumero", [ligne] { return std::to_string(ligne().Numero); }, 0, Mm(2), 7);
  TQRExpr& nom = qr::Expression(detail, "QRExprRs", [ligne] { return ligne().Rs; }, 8, Mm(2), 95);
  TQRExpr* adresses[3];
  for (int i = 0; i < 3; ++i)
    adresses[i] = &qr::Expression(detail, ("QRExprAdresse" + std::to_string(i + 1)).c_str(), [ligne, i] { return ligne().Adresse[i]; }, 8,
                                  Mm(18 + 16 * i), 95);
  qr::Expression(detail, "QRExprDetenues", [ligne] { return Montant(ligne().Detenues); }, 104, Mm(2), 20, taDroite);
  qr::Expression(detail, "QRExprMandats", [ligne] { return std::to_string(ligne().Mandats); }, 125, Mm(2), 14, taDroite);
  qr::Expression(detail, "QRExprRepresentees", [ligne] { return Montant(ligne().Representees); }, 140, Mm(2), 20, taDroite);
  auto& trait = detail.Ajouter<TQRShape>("QRShapeTrait");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.Left = 0, trait.Width = LargeurPresence, trait.Height = 0.3;
  // Moves the name and address lines to the positions computed for the texts present, then fits
  // the band to them. The last address line at 50 pixels gives 50 + 18 = 68 pixels, about 18 mm;
  // the height never goes below 18 + 18 = 36 pixels, about 9.5 mm. The rule follows the bottom
  // edge. The local pointer array is captured by copy because it ends with the constructor.
  detail.BeforePrint = [ligne, &nom, adresses, &trait, &detail](TQRCustomBand&, bool&) {
    const TLignePresence& l = ligne();
    const std::array<int32_t, 4> y = PositionsLignePresence(!l.Rs.empty(), !l.Adresse[0].empty(), !l.Adresse[1].empty());
    nom.Top = Mm(y[0]);
    for (int i = 0; i < 3; ++i) adresses[i]->Top = Mm(y[static_cast<size_t>(i + 1)]);
    detail.Height = Mm(std::max(y[3], 18) + 18);
    trait.Top = detail.Height - 0.5;
  };
  // Only bands really printed are added, so the held total matches the rows on paper.
  detail.AfterPrint = [this, ligne](TQRCustomBand&, bool Imprimee) {
    if (Imprimee) FNbActionsTotal += ligne().Detenues;
  };

  auto& totaux = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  totaux.Height = 8;
  qr::Libelle(totaux, "QRLabelTotaux", "Totaux ", 60, 2, 40, taGauche, 8, fsGras);
  // This total is the sum gathered by the detail band, whereas the mandates and shares represented
  // are asked from TotauxPresence when printed.
  qr::Expression(totaux, "QRExprTotalDetenues", [this] { return Montant(FNbActionsTotal); }, 104, 2, 20, taDroite, fsGras);
  qr::Expression(totaux, "QRExprTotalMandats", [] { return std::to_string(TotauxPresence().Mandats); }, 125, 2, 14, taDroite, fsGras);
  qr::Expression(totaux, "QRExprTotalRepresentees", [] { return Montant(TotauxPresence().Representees); }, 140, 2, 20, taDroite, fsGras);
  auto& pied = FRapport.AjouterEnfant(totaux, "ChildBandTexte");
  pied.Height = 10;
  auto& texte = pied.Ajouter<TQRRichText>("QRRichTextPied");
  texte.Left = 0, texte.Top = 2, texte.Width = LargeurPresence, texte.Height = 6;
  texte.Font.Taille = 9;
  texte.Texte = [this] { return FTextePied; };
  PiedDePage(LargeurPresence, false);
  // The row count is passed as a closure because FLignes is still empty here and is refilled for
  // each print.
  BrancherLignes([this] { return FLignes.size(); });
  DefinirQuickRep(FRapport);
}

void TFormEditionFeuillePresenceAG::ModifierLabelActionsParts() { FActions = DossierSocieteParActions(); }

// The same form can print several times, so the total and the rows are cleared first; otherwise a
// second print would add to the first.
void TFormEditionFeuillePresenceAG::AvantRapport() {
  FNbActionsTotal = Currency();
  FLignes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_PRESENCE ORDER BY PRE_CODE");
  for (; !q->Eof(); q->Next()) {
    TLignePresence l;
    l.Numero = q->FieldByName("PRE_NUMERO").AsInteger();
    l.Mandats = q->FieldByName("PRE_NBMANDAT").AsInteger();
    l.Rs = q->FieldByName("PRE_RS").AsString();
    for (int i = 0; i < 3; ++i) l.Adresse[i] = q->FieldByName("PRE_ADRESSE" + std::to_string(i + 1)).AsString();
    l.Detenues = Currency::DepuisDouble(q->FieldByName("PRE_NBACTION_DETENU").AsFloat());
    l.Representees = Currency::DepuisDouble(q->FieldByName("PRE_NBACTION_REPRESENTE").AsFloat());
    FLignes.push_back(std::move(l));
  }
  const auto& v = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_NUM_VOIE, DOS_NAT_VOIE, DOS_HAMEAU, DOS_CPLT, DOS_POSTAL, DOS_BUREAU FROM DOSSIER WHERE CAB_CODE = " +
                         v.Texte(CodeCabinetEnCours()) + " AND DOS_CODE = " + v.Texte(CodeDossierEnCours()));
  // Without a matching DOSSIER row every field reads as empty, and the address lines print blank.
  const auto champ = [&d](const char* C) { return d->Eof() ? std::string() : Trim(d->FieldByName(C).AsString()); };
  // The outer Trim drops the joining space when one half is missing: an empty number and "RUE X"
  // give "RUE X".
  FAdresseDossier[0] = Trim(champ("DOS_NUM_VOIE") + " " + champ("DOS_NAT_VOIE"));
  FAdresseDossier[1] = Trim(champ("DOS_HAMEAU") + " " + champ("DOS_CPLT"));
  FAdresseDossier[2] = Trim(champ("DOS_POSTAL") + " " + champ("DOS_BUREAU"));
  ModifierLabelActionsParts();
  const std::string pied = DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_FP_TEXTE").AsString();
  // The stored text is left untouched; only the printed copy has its fields replaced, with the
  // counts kept by AfficherFeuille and the current totals.
  FTextePied = RemplacerChampsPresence(pied, FNbPouvoirs, FNbFormulaires, TotauxPresence());
}

bool TFormEditionFeuillePresenceAG::AfficherFeuille(TDateTime DateDeciAG, const std::string& NbPouv, const std::string& NbForm) {
  FDateDecision = DateDeciAG;
  FNbPouvoirs = NbPouv;
  FNbFormulaires = NbForm;
  return true;
}

}  // namespace kel
