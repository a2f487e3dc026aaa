/*
 * Builds the printed statement of vehicle tax due, for passenger vehicles or, with the axle flag,
 * for goods vehicles. The constructor lays out the bands once, with cells that are closures over
 * the form; Charger then turns the calculation lines into rows of ready-made text, and the report
 * walks those rows through the shared index FRangee. Mode flags and the amount already paid
 * therefore have to be set before Charger, and Charger has to run before the report is drawn.
 * TIQRAsTvts follows that order for the revision prints: Preparer loads, Executer draws the pages,
 * Liberer drops them.
 */
#include "yearend/vehicletaxes/qt/F_EditionAsTvtsCalcul.h"

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/vehicletaxes/AssistantTVTS.h"
#include "yearend/vehicletaxes/qt/F_EditionAsTvtsListe.h"
#include "yearend/framework/qt/BandesEditionORI.h"

namespace kel {

namespace {

// Right edge of the layout: the amount column starts at 168 and is 22 wide, the Total heading
// starts at 170 and is 20 wide, and both end at 190.
constexpr double LargeurTvts = 190;
// An amount prints empty when zero.
std::string MontantTvts(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaire); }
// Four decimals instead of the money format, for the two tariff columns of the detail rows.
std::string Tarif4Tvts(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktc4Decimales); }
std::string NombreTvts(int32_t N) { return N == 0 ? std::string() : std::to_string(N); }

}  // namespace

TFormEditionAsTvtsCalcul::TFormEditionAsTvtsCalcul(QWidget* Parent, bool Essieu) : TFicheBDDEdition(Parent), FEssieu(Essieu) {
  setObjectName(Essieu ? "FormEditionAsTsvrCalcul" : "FormEditionAsTvtsCalcul");
  FctCode = "RTVT";
  EnteteAuto = false;
  FRapport.Name = Essieu ? "QuickRepCalculTsvr" : "QuickRepCalculTvts";
  // FRangee is the cursor the cells below read; the row count is a closure because FRangees is
  // still empty at construction.
  ParcourirRangeesORI(FRapport, FRangee, [this] { return static_cast<int>(FRangees.size()); }, [this] { return Titre(); });
  // Gras filters by row style: -1 prints for any row, 0 only for plain rows, 1 only for bold ones.
  const auto cellule = [this](std::string TRangee::*Champ, int Gras) {
    return [this, Champ, Gras]() -> std::string {
      // FRangee starts at -1, so a cell evaluated outside the rows gives an empty text instead of
      // indexing the vector.
      if (FRangee < 0 || FRangee >= static_cast<int>(FRangees.size())) return std::string();
      const TRangee& r = FRangees[static_cast<size_t>(FRangee)];
      if (Gras >= 0 && r.Gras != (Gras == 1)) return std::string();
      return r.*Champ;
    };
  };
  // FAffDetail is tested when the heading is evaluated, since callers assign it after
  // construction. "Taxe Air" and "Tarifs" can share position 142 because their Essieu values
  // differ, so at most one of them has text.
  const auto detail = [this](const char* Texte, bool Essieu) {
    return [this, Texte, Essieu] { return FAffDetail && FEssieu == Essieu ? std::string(Texte) : std::string(); };
  };
  auto& entete = AjouterEnteteORI(FRapport, "QRLabelNomDossier", [this] { return Titre(); }, LargeurTvts, true);
  qr::Libelle(entete, "QRLabelCategorie", "Catégorie", 0, 25, 55, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelVehicules", "Véhicules", 56, 25, 34, taGauche, 8, fsGras);
  qr::Expression(entete, "QRLabelNombre",
                 [this] {
                   return std::string(!FAffDetail ? "Nombre de véhicule" : FEssieu ? "Nbr de jour d'utilisation" : "Nbrs de jours");
                 },
                 78, 25, 40, taDroite, fsGras);
  qr::Expression(entete, "QRLabelTaxeCO2", detail("Taxe Co²", false), 119, 25, 22, taDroite, fsGras);
  qr::Expression(entete, "QRLabelTaxeAir", detail("Taxe Air", false), 142, 25, 14, taDroite, fsGras);
  qr::Expression(entete, "QRLabelTarifs", detail("Tarifs", true), 142, 25, 14, taDroite, fsGras);
  qr::Expression(entete, "QRLabelJoursAir", detail("Nbrs de jours", false), 150, 25, 18, taDroite, fsGras);
  qr::Libelle(entete, "QRLabelTotal", "Total", 170, 25, 20, taDroite, 8, fsGras);
  auto& bande = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  bande.Height = 5;
  // The caption has two fields at the same place, plain and bold; for a given row one of them
  // returns an empty text, so they never overprint.
  qr::Expression(bande, "QRDBTextLibelle", cellule(&TRangee::Libelle, 0), 0, 0.5, 88);
  qr::Expression(bande, "QRDBTextLibelleGras", cellule(&TRangee::Libelle, 1), 0, 0.5, 88, taGauche, fsGras);
  qr::Expression(bande, "QRDBTextCaracteristiques", cellule(&TRangee::Caracteristiques, -1), 56, 0.5, 34);
  qr::Expression(bande, "QRLabelMonnaieNombre", cellule(&TRangee::Nombre, -1), 88, 0.5, 30, taDroite);
  qr::Expression(bande, "QRLabelMonnaieTaxeCO2", cellule(&TRangee::TaxeCO2, -1), 119, 0.5, 22, taDroite);
  qr::Expression(bande, "QRLabelMonnaieTaxeAir", cellule(&TRangee::TaxeAir, -1), 142, 0.5, 14, taDroite);
  qr::Expression(bande, "QRLabelMonnaieJoursAir", cellule(&TRangee::JoursAir, -1), 157, 0.5, 11, taDroite);
  qr::Expression(bande, "QRLabelMonnaieMontant", cellule(&TRangee::Montant, -1), 168, 0.5, 22, taDroite);
  AjouterPiedEditionORI(FRapport, "QRBandPied", 90, LargeurTvts);
  DefinirQuickRep(FRapport);
}

TFormEditionAsTvtsCalcul::~TFormEditionAsTvtsCalcul() = default;

std::string TFormEditionAsTvtsCalcul::Titre() const {
  if (FEssieu) return FAffDetail ? "Détail Taxe à l'essieu à payer" : "Taxe à l'essieu à payer";
  return FAffDetail ? "Détail TVS à payer" : "TVS à payer";
}

// Starts from an empty list, so it can be called again after a mode change. False means that no
// row was produced, and TIQRAsTvts then prints no page.
bool TFormEditionAsTvtsCalcul::Charger() {
  FRangees.clear();
  for (const TLigneEditionTVTS& l : LignesEditionCalcul(FEssieu, FAffDetail, FDejaPayer)) {
    TRangee r;
    switch (l.Type) {
      case TTypeLigneEditionTVTS::Periode:
        r.Libelle = l.Libelle + " " + l.Au;
        r.Gras = true;
        // A typed-in amount appears on the period's own row, with the mention in the CO2 column;
        // otherwise that row carries only its caption.
        if (l.MontantSaisi) {
          r.TaxeCO2 = "(Montant saisi)";
          r.Montant = MontantTvts(l.Montant);
        }
        FRangees.push_back(r);
        break;
      case TTypeLigneEditionTVTS::Categorie:
        r.Libelle = l.Libelle;
        r.Gras = l.Gras;
        r.Nombre = NombreTvts(l.Nombre);
        r.Montant = MontantTvts(l.Montant);
        FRangees.push_back(r);
        break;
      case TTypeLigneEditionTVTS::Detail:
        r.Libelle = l.Libelle;
        r.Caracteristiques = l.Caracteristiques;
        r.Nombre = NombreTvts(l.Nombre);
        r.TaxeCO2 = Tarif4Tvts(l.TaxeCO2);
        r.TaxeAir = Tarif4Tvts(l.TaxeAir);
        r.JoursAir = NombreTvts(l.JoursAir);
        r.Montant = MontantTvts(l.Montant);
        FRangees.push_back(r);
        break;
      // A, B, C and D are printed as received, nothing is computed here. The axle tax has no
      // allowance, so its D is captioned A + B and the C row is left out.
      case TTypeLigneEditionTVTS::SousTotaux: {
        std::vector<std::pair<const char*, Currency>> t = {{"A - Sous total société", l.A}, {"B - Sous total salarié", l.B}};
        if (FEssieu)
          t.emplace_back("D - Total (A + B)", l.D);
        else {
          t.emplace_back("C - Abat. salarié (B - 15 000)", l.C);
          t.emplace_back("D - Total (A + C)", l.D);
        }
        // Positional initialisation in the order of TRangee's members: caption, five empty texts,
        // amount, bold flag. Reordering the struct would move amounts into another column.
        for (const auto& [libelle, montant] : t) FRangees.push_back({libelle, "", "", "", "", "", MontantTvts(montant), false});
        break;
      }
      // The footer line reuses the same members with another meaning: A is the total, B the amount
      // paid, D the remainder.
      case TTypeLigneEditionTVTS::Pied: {
        const std::pair<const char*, Currency> t[] = {{"Total", l.A}, {"Déjà payé", l.B}, {"Reste à payer ", l.D}};
        for (const auto& [libelle, montant] : t) FRangees.push_back({libelle, "", "", "", "", "", MontantTvts(montant), true});
        break;
      }
    }
  }
  return !FRangees.empty();
}

TIQRAsTvts::TIQRAsTvts(std::string Lib, bool IntegrerListe, bool Detail)
    : TIntegrationQR(std::move(Lib), IntegrerListe), FDetail(Detail) {}
TIQRAsTvts::~TIQRAsTvts() = default;

void TIQRAsTvts::Preparer() {
  FEdition = std::make_unique<TFormEditionAsTvtsCalcul>();
  // The periods set, the computation run and the analysis rebuilt, as the assistant's window does on opening.
  InitialiserPeriodesTVTS(false);
  // Both settings go in before Charger, which hands them to LignesEditionCalcul.
  FEdition->FAffDetail = FDetail;
  FEdition->FDejaPayer = DejaComptabiliseTVTS("");
  FLignes = FEdition->Charger();
}

void TIQRAsTvts::Executer() {
  FPages.clear();
  if (!FLignes || !FEdition) return;
  // The report's cells read the form's rows, so FEdition must still be alive while the pages are
  // produced.
  FPages = PagesQuickRep(FEdition->Rapport());
}

void TIQRAsTvts::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition.reset();
}

// Numero counts from 1. Zero or a number past the last page makes at() throw std::out_of_range.
std::shared_ptr<const IPageEnregistree> TIQRAsTvts::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionsTVTS() {
  EnregistrerClasseIntegrationQR("TIQRAsTvtsListe", [] { return std::make_unique<TIQRAsTvtsListe>(); });
  EnregistrerClasseIntegrationQR("TIQRAsTvts", [] { return std::make_unique<TIQRAsTvts>(); });
  // Same class as the summary, with Detail true; the registered name matches what ClassName
  // returns in that case.
  EnregistrerClasseIntegrationQR("TIQRAsTvtsDetail", [] { return std::make_unique<TIQRAsTvts>("", false, true); });
}

}  // namespace kel
