/*
 * Lays out the printed list of partners or shareholders, with address, shares, amount and
 * percentage, and a totals band that shows gaps against the share capital. The form's constructor
 * only places the cells, whose lambdas read the form's state when called; AvantRapport fills that
 * state and so has to run before the report is laid out. The registered edition goes through
 * Preparer, which builds the form and notes whether it has lines, then Executer, which turns the
 * report into pages, and Liberer, which drops both.
 */
#include "yearend/partners/qt/F_EditionAsEtatAssocies.h"

#include <algorithm>

#include "dossier/context/ContexteDossier.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/partners/CapitalSocial.h"
#include "yearend/partners/qt/GenerateursAssocies.h"

namespace kel {

namespace {

// The percentage column, 174 + 16, ends exactly at this width.
constexpr double LargeurEtat = 190;

}  // namespace

TFormEditionAsEtatAssocies::TFormEditionAsEtatAssocies(QWidget* Parent) : TFormEditionAssocieBase(Parent) {
  setObjectName("FormEditionAsEtatAssocies");
  setWindowTitle(QString::fromUtf8("Liste des associés / actionnaires"));
  FctCode = "RKSO";
  GestionMilliard = true;
  FRapport.Name = "QuickRepAsEtatAssocies";
  FRapport.ReportTitle = "Liste des associes";
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 26;
  qr::Libelle(entete, "QRLabelTitre", "Liste des associés / actionnaires", 0, 0, LargeurEtat, taCentre, 12, fsGras).Height = 6;
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 7, LargeurEtat, taCentre);
  qr::Expression(entete, "QRLabelDossier", [] { return LigneDossier(); }, 0, 12, LargeurEtat);
  qr::Libelle(entete, "QRLabelNom", "Nom prénom / raison sociale", 0, 20, 60, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelAdresse", "Adresse", 61, 20, 60, taGauche, 8, fsGras);
  // This heading is an expression and not a fixed label because FActions is only set by
  // AvantRapport, after the constructor.
  qr::Expression(entete, "QRLabelParts", [this] { return std::string(FActions ? "Nb d'actions" : "Nombre de parts"); }, 122, 20, 24,
                 taDroite, fsGras);
  qr::Libelle(entete, "QRLabelMontant", "Montant", 147, 20, 26, taDroite, 8, fsGras);
  qr::Libelle(entete, "QRLabelPourc", "%", 174, 20, 16, taDroite, 8, fsGras);

  const auto ligne = [this]() -> const TLigneEtatAssocie& {
    static const TLigneEtatAssocie vide;
    if (FEtat.Lignes.empty() || FLigne < 0) return vide;
    return FEtat.Lignes[static_cast<size_t>(std::min<int>(FLigne, static_cast<int>(FEtat.Lignes.size()) - 1))];
  };
  // An amount without a value prints as an empty cell, which keeps it distinct from a real zero.
  const auto optionnel = [](const std::optional<Currency>& C) { return C ? Montant(*C) : std::string(); };
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 14;
  qr::Expression(detail, "QRExprNom", [ligne] { return ligne().Nom; }, 0, 0.5, 60);
  // The three address lines stand at 0.5, 4.8 and 9.1, which is why the band is 14 high while the
  // other cells use one line.
  for (size_t i = 0; i < 3; ++i)
    qr::Expression(detail, ("QRExprAdresse" + std::to_string(i + 1)).c_str(), [ligne, i] { return ligne().Adresse[i]; }, 61,
                   0.5 + 4.3 * static_cast<double>(i), 60);
  qr::Expression(detail, "QRExprParts", [ligne] { return Montant(ligne().NbPart); }, 122, 0.5, 24, taDroite);
  qr::Expression(detail, "QRExprMontant", [ligne, optionnel] { return optionnel(ligne().Montant); }, 147, 0.5, 26, taDroite);
  qr::Expression(detail, "QRExprPourc", [ligne, optionnel] { return optionnel(ligne().Pourcentage); }, 174, 0.5, 16, taDroite);

  // The totals: the end of the exercise; the partners and the gaps only when a gap is not zero.
  auto& totaux = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  // Adds one totals row of four cells at height Haut and returns them, so that the caller can
  // switch the whole row on or off later.
  const auto ligneTotal = [&totaux](const char* Nom, std::function<std::string()> Titre, std::function<std::string()> Parts,
                                    std::function<std::string()> Mt, std::function<std::string()> Pc, double Haut) {
    std::vector<TQRPrintable*> r;
    r.push_back(&qr::Expression(totaux, (std::string("QRExprTitre") + Nom).c_str(), std::move(Titre), 61, Haut, 60, taGauche, fsGras));
    r.push_back(&qr::Expression(totaux, (std::string("QRExprParts") + Nom).c_str(), std::move(Parts), 122, Haut, 24, taDroite, fsGras));
    r.push_back(&qr::Expression(totaux, (std::string("QRExprMontant") + Nom).c_str(), std::move(Mt), 147, Haut, 26, taDroite, fsGras));
    r.push_back(&qr::Expression(totaux, (std::string("QRExprPourc") + Nom).c_str(), std::move(Pc), 174, Haut, 16, taDroite, fsGras));
    return r;
  };
  // The returned cells are not kept, so this row stays enabled whatever the gaps. Its percentage
  // is a fixed 100, the capital being the base.
  ligneTotal("Fin", [] { return std::string("Total fin exercice (Capital social) "); }, [this] { return Montant(FEtat.NbPartsFin); },
             [this] { return Montant(FEtat.CapitalFin); }, [] { return Montant(Currency::DepuisEntier(100)); }, 1);
  std::vector<TQRPrintable*> suite =
      ligneTotal("Associes", [] { return std::string("Total des associés "); }, [this] { return Montant(FEtat.CumPAss); },
                 [this] { return Montant(FEtat.CumMAss); }, [this] { return Montant(FEtat.CumCAss); }, 7);
  // The gap row has no percentage, but its empty cell joins the others in suite, which then holds
  // eight cells.
  for (TQRPrintable* p : ligneTotal("Ecart", [] { return std::string("Ecart "); }, [this] { return Montant(FEtat.EcartParts()); },
                                    [this] { return Montant(FEtat.EcartMontant()); }, [] { return std::string(); }, 13))
    suite.push_back(p);
  // Decided at print time, since the gaps are unknown in the constructor. Enabled is set both
  // ways, so a later run with other figures shows the rows again. The height follows: about 16.4
  // takes in the rows at 7 and 13, about 4.8 only the one at 1.
  totaux.BeforePrint = [this, suite, &totaux](TQRCustomBand&, bool&) {
    const bool ecart = !FEtat.SansEcart();
    for (TQRPrintable* p : suite) p->Enabled = ecart;
    totaux.Height = ecart ? 62 / 3.78 : 18 / 3.78;  // 62 and 18 pixels at 96 per inch
  };
  PiedDePage(LargeurEtat);
  FRapport.PrintIfEmpty = false;
  // The count is passed as a function because FEtat is still empty here and is replaced by each
  // AvantRapport.
  BrancherLignes([this] { return FEtat.Lignes.size(); });
  DefinirQuickRep(FRapport);
}

void TFormEditionAsEtatAssocies::AvantRapport() {
  FActions = DossierSocieteParActions();
  // A revision date in no known exercise, or a capital that cannot be computed, stops the print with its error:
  // totals of 0 would print as if they were the dossier's.
  const Currency parts = NbPartFinCapital(DateRevision());
  // Both figures are obtained before FEtat is assigned, so an exception from either leaves the
  // former state whole instead of half updated.
  const Currency capital = MontantCapitalFinExercice();
  FEtat = CalculerEtatAssocies(parts, capital);
}

// Computes the state without printing; the result tells the registered edition whether there is at
// least one partner line.
bool TFormEditionAsEtatAssocies::Preparer() {
  AvantRapport();
  return !FEtat.Lignes.empty();
}

TIQRAsEtatAssocie::TIQRAsEtatAssocie(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQRAsEtatAssocie::~TIQRAsEtatAssocie() = default;

void TIQRAsEtatAssocie::Preparer() {
  FEdition = std::make_unique<TFormEditionAsEtatAssocies>();
  FLignes = FEdition->Preparer();
}

// The pages are cleared before the test, so an early return leaves none from a former run.
void TIQRAsEtatAssocie::Executer() {
  FPages.clear();
  // No partner: no page, the print engine then says there is nothing to print.
  if (!FLignes || !FEdition) return;
  FPages = PagesQuickRep(FEdition->Rapport());
}

// FLignes goes back to false with the form, so Executer gives no page until Preparer has run
// again.
void TIQRAsEtatAssocie::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition.reset();
}

// Numero counts from 1, and a number outside the pages makes at() throw std::out_of_range; with no
// partner, that is every number.
std::shared_ptr<const IPageEnregistree> TIQRAsEtatAssocie::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionsAssocies() {
  EnregistrerClasseIntegrationQR("TIQRAsEtatAssocie", [] { return std::make_unique<TIQRAsEtatAssocie>(); });
}

}  // namespace kel
