// The reconciliation print of the securities with the ledger (see F_RappComptaVMP.h).
#include "yearend/holdings/qt/F_RappComptaVMP.h"

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

namespace {

// Builds the landscape report that sets the securities' figures against the ledger, account by
// account. The constructor lays out the bands once; their expressions are lambdas that read
// FEdition and the options only when a band prints, so Calculer has to run before a preview or a
// print. Two cursors drive the printing: FLigne walks FRangs for headings and detail rows, FPied
// walks the accounts for their footers, and both are reset before each run. TIQRVMPCOMPTA wraps
// the same form so that it can be prepared and released as a registered edition.
constexpr double LargeurRapp = 277;
// Left edges of the columns, each LargeurColonneRapp wide: 120 + 24 = 144 leaves 1 before the next
// at 145, and the last ends at 248 + 24 = 272, inside LargeurRapp. Moving one edge means checking
// both neighbours.
constexpr double ColonnesRapp[] = {120, 145, 170, 195, 220, 248};  // five amounts, then the latent value
constexpr double LargeurColonneRapp = 24;

std::string MontantRapp(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

}  // namespace

TFormRappComptaVMP::TFormRappComptaVMP(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormRappComptaVMP");
  setWindowTitle(QStringLiteral("Rapprochement Compta/VMP"));
  FctCode = "RVMP";
  EnteteAuto = false;
  FRapport.Name = "QuickRepRappComptaVMP";
  FRapport.ReportTitle = "Rapprochement Comptabilité/Immobilisations";
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  // The index is advanced before the test, which is why it starts at -1: with three rows the calls
  // give 0, 1 and 2, then 3 ends the report.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FRangs.size());
  };
  // The same report can run more than once, so both cursors go back to their start here.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FLigne = -1;
    FPied = 0;
  };
  // FLigne is -1 before the first row and equal to the number of rows after the last, so a lambda
  // that may run at those moments tests this first.
  const auto valide = [this] { return FLigne >= 0 && FLigne < static_cast<int>(FRangs.size()); };
  const auto compte = [this]() -> const TCompteRappEditionVMP& { return FEdition.Comptes[FRangs[static_cast<size_t>(FLigne)].Compte]; };
  // Returns a reference, hence the static empty row for an account without a line: its cells can
  // be evaluated without indexing an empty list. FLigne must be on a row.
  const auto ligne = [this]() -> const TLigneRappEditionVMP& {
    static const TLigneRappEditionVMP vide;
    const TRang& r = FRangs[static_cast<size_t>(FLigne)];
    return r.Ligne == AucuneLigne ? vide : FEdition.Comptes[r.Compte].Lignes[r.Ligne];
  };
  // The footer has its own cursor, so its figures do not depend on the row FLigne has reached when
  // the footer prints. Past the last account it reads zeros.
  const auto pied = [this]() -> const TCompteRappEditionVMP& {
    static const TCompteRappEditionVMP vide;
    return FPied < FEdition.Comptes.size() ? FEdition.Comptes[FPied] : vide;
  };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  qr::Expression(entete, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 0, 100);
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 5, 150);
  TQRLabel& titre = qr::Libelle(entete, "QRLabelTitre", "Edition rapprochement Compta/VMP", 0, 10, LargeurRapp, taCentre, 12, fsGras);
  titre.Height = 6;
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 17, LargeurRapp, taCentre);
  qr::Expression(entete, "QRLabelMonnaieDos",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); },
                 LargeurRapp - 80, 5, 80, taDroite);
  // The account and its label head the column of the account's heading, above the security's.
  qr::Libelle(entete, "QRLabelCompte", "Compte", 0, 20, 30, taGauche, 7, fsGras);
  qr::Libelle(entete, "QRLabelIntitule", "Intitulé (du compte)", 31, 20, 85, taGauche, 7, fsGras);
  const char* titres[] = {"Début d'exercice", "Achat", "Cession", "+/- value de cession de l'exercice", "Solde du compte",
                          "+/- value latente"};
  qr::Libelle(entete, "QRLabelCategorie", "Catégorie", 0, 24, 30, taGauche, 7, fsGras);
  qr::Libelle(entete, "QRLabelLibelle", "Libellé (de la VMP)", 31, 24, 85, taGauche, 7, fsGras);
  std::vector<TQRLabel*> latentes;
  // Titles, ColonnesRapp and the detail's value functions share one index, so a column is added or
  // moved in all three; index 5 is the latent value, kept aside to be hidden.
  for (size_t i = 0; i < 6; ++i) {
    TQRLabel& lb = qr::Libelle(entete, Format("QRLabelColonne%d", static_cast<int>(i)).c_str(), titres[i], ColonnesRapp[i], 24,
                               LargeurColonneRapp, taDroite, 7, fsGras);
    lb.WordWrap = true;
    if (i == 5) latentes.push_back(&lb);
  }
  // SansLatente is set by the caller after construction, so it is applied at print time and not
  // while the bands are built.
  entete.BeforePrint = [this, latentes](TQRCustomBand&, bool&) {
    for (TQRLabel* l : latentes) l->Enabled = !SansLatente;
  };

  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  groupe.Height = 6;
  // The group breaks on the account's position in FEdition.Comptes, not on its number. Calculer
  // pushes an account's rows together, so each account forms a single group.
  groupe.Expression = [this, valide] { return valide() ? std::to_string(FRangs[static_cast<size_t>(FLigne)].Compte) : std::string(); };
  qr::Expression(groupe, "QRExprCompte", [compte] { return "Compte n° " + compte().Compte + " " + compte().Libelle; }, 0, 1, 150,
                 taGauche, fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  qr::Expression(detail, "QRExprCateg", [ligne] { return ligne().Rapp.Categ; }, 0, 0.5, 30);
  qr::Expression(detail, "QRExprLib", [ligne] { return ligne().Rapp.Lib; }, 31, 0.5, 85);
  const std::function<Currency(const TLigneRappEditionVMP&)> valeurs[] = {
      [](const TLigneRappEditionVMP& l) { return l.Rapp.Montant; }, [](const TLigneRappEditionVMP& l) { return l.Rapp.AchatExN; },
      [](const TLigneRappEditionVMP& l) { return l.Rapp.CessionExN; }, [](const TLigneRappEditionVMP& l) { return l.Rapp.TotPMVEx; },
      [](const TLigneRappEditionVMP& l) { return l.Solde; }, [](const TLigneRappEditionVMP& l) { return l.Latente; }};
  TQRExpr* exprLatente = nullptr;
  for (size_t i = 0; i < 6; ++i) {
    const auto v = valeurs[i];
    TQRExpr& e = qr::Expression(detail, Format("QRExprMontant%d", static_cast<int>(i)).c_str(),
                                [ligne, v] { return MontantRapp(v(ligne())); }, ColonnesRapp[i], 0.5, LargeurColonneRapp, taDroite);
    if (i == 5) exprLatente = &e;
  }
  // Without this the placeholder row of an account with no line would print as a blank line of
  // zeros.
  detail.BeforePrint = [this, exprLatente, valide](TQRCustomBand&, bool& Imprimer) {
    exprLatente->Enabled = !SansLatente;
    if (valide() && FRangs[static_cast<size_t>(FLigne)].Ligne == AucuneLigne) Imprimer = false;
  };

  auto& piedCompte = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCompte");
  groupe.FooterBand = &piedCompte;
  piedCompte.Height = 16;
  // Each footer row names an array of TCompteRappEditionVMP by member pointer, and the account is
  // picked through pied() at print time. The rows stand at 0.5, 5.5 and 10.5 in a band 16 high.
  const struct {
    const char* Nom;
    const char* Texte;
    std::array<Currency, 5> TCompteRappEditionVMP::*Valeurs;
  } rangees[] = {{"SousTotal", "Sous-total VMP", &TCompteRappEditionVMP::SousTotal},
                 {"Compta", "Comptabilité", &TCompteRappEditionVMP::Compta},
                 {"Ecart", "Ecart ", &TCompteRappEditionVMP::Ecart}};
  TQRExpr* ecartSolde = nullptr;
  double haut = 0.5;
  for (const auto& r : rangees) {
    qr::Libelle(piedCompte, (std::string("QRLabel") + r.Nom).c_str(), r.Texte, 31, haut, 80, taGauche, 8, fsGras);
    for (size_t i = 0; i < 5; ++i) {
      const auto membre = r.Valeurs;
      TQRExpr& e = qr::Expression(piedCompte, Format("QRExpr%s%d", r.Nom, static_cast<int>(i)).c_str(),
                                  [pied, membre, i] { return MontantRapp((pied().*membre)[i]); }, ColonnesRapp[i], haut,
                                  LargeurColonneRapp, taDroite);
      if (std::string(r.Nom) == "Ecart" && i == 4) ecartSolde = &e;
    }
    haut += 5;
  }
  // The one expression serves the footers of all accounts, so black has to be set again after a
  // red one.
  piedCompte.BeforePrint = [ecartSolde, pied](TQRCustomBand&, bool&) {
    ecartSolde->Font.Couleur = pied().Ecart[4] != Currency() ? clRed : clBlack;
  };
  // Advanced only once the footer is printed. FPied stays in step with the groups because every
  // account has at least one row in FRangs, in the order of FEdition.Comptes.
  piedCompte.AfterPrint = [this](TQRCustomBand&, bool) { ++FPied; };

  auto& resume = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  resume.Height = 18;
  // These pointers aim at arrays inside FEdition itself. Calculer assigns a new value to FEdition
  // in place, so they stay valid and show the latest totals.
  const struct {
    const char* Nom;
    const char* Texte;
    const std::array<Currency, 5>* Valeurs;
  } totaux[] = {{"TotalVMP", "Total des VMP", &FEdition.TotalVMP},
                {"TotalCompta", "Total comptabilité", &FEdition.TotalCompta},
                {"TotalEcart", "Total des écarts", &FEdition.TotalEcart}};
  haut = 2;
  for (const auto& t : totaux) {
    qr::Libelle(resume, (std::string("QRLabel") + t.Nom).c_str(), t.Texte, 31, haut, 80, taGauche, 8, fsGras);
    for (size_t i = 0; i < 5; ++i) {
      const auto* v = t.Valeurs;
      qr::Expression(resume, Format("QRExpr%s%d", t.Nom, static_cast<int>(i)).c_str(), [v, i] { return MontantRapp((*v)[i]); },
                     ColonnesRapp[i], haut, LargeurColonneRapp, taDroite);
    }
    haut += 5;
  }
  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  AjouterNumeroPage(basPage, LargeurRapp).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormRappComptaVMP::~TFormRappComptaVMP() = default;

// SeulementEcarts and SansMouvement must be set before the call, as they decide which rows are
// kept. FRapp is stored as well because SansCompte() reads it afterwards.
bool TFormRappComptaVMP::Calculer() {
  FRapp = CalculerRapprochementVMP();
  FEdition = EditionRapprochementVMP(FRapp, SeulementEcarts, SansMouvement);
  FRangs.clear();
  // Two accounts, the first with two securities and the second with none, give {0, 0}, {0, 1} and
  // {1, AucuneLigne}.
  for (size_t c = 0; c < FEdition.Comptes.size(); ++c) {
    // An account without a security line shown keeps one row, printed as its heading and footer only.
    if (FEdition.Comptes[c].Lignes.empty()) FRangs.push_back({c, AucuneLigne});
    for (size_t l = 0; l < FEdition.Comptes[c].Lignes.size(); ++l) FRangs.push_back({c, l});
  }
  return !FRangs.empty();
}

bool TFormRappComptaVMP::Previsualiser() {
  // Looks at the rows of the last Calculer; if it was never called, the list is empty and the
  // message appears.
  if (FRangs.empty()) {
    KelMessageDlg::Afficher("Aucune donnée à éditer !", mtInformation, mbOKSeul);
    return false;
  }
  PrevisualiserModal();
  return true;
}

TIQRVMPCOMPTA::TIQRVMPCOMPTA(std::string Lib, bool IntegrerListe) : TIntegrationPages(std::move(Lib), IntegrerListe) {}
TIQRVMPCOMPTA::~TIQRVMPCOMPTA() = default;

// A new form each time, with its options left at false: all accounts, securities without movement
// and latent values included. RapportPrepare returns null until this has run.
void TIQRVMPCOMPTA::Preparer() {
  FEdition = std::make_unique<TFormRappComptaVMP>();
  FLignes = FEdition->Calculer();
}

void TIQRVMPCOMPTA::Liberer() {
  // The base class releases first, while the report still exists; the form that owns the report is
  // destroyed after it.
  TIntegrationPages::Liberer();
  FEdition.reset();
}

}  // namespace kel
