// The detail print of the fiscal result 2033-B (see E_EditionDetailISFeuille2033B.h).
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille2033B.h"

#include <algorithm>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/StylesPolice.h"
#include "yearend/corporatetax/addbacks/EditionIS2033B.h"
#include "yearend/corporatetax/addbacks/Formulaire2033B.h"

namespace kel {

namespace {

// Lays out the report over the rows of TMP_ED_IS_2033 and wraps it as a registered edition. Rows
// are grouped by IsRef: the group header prints a line's heading, the detail band adds each row to
// the running totals and may print it, and the footer closes the line. What shows is decided in
// the BeforePrint hooks, which share the current row and one string keeping the number of the line
// in progress. The edition has the table filled from a loaded form before the report reads it.
const Currency Vide2033B = MontantNonRenseigne;

bool Parmi2033B(const std::string& Ref, std::initializer_list<const char*> Refs) {
  return std::any_of(Refs.begin(), Refs.end(), [&Ref](const char* R) { return Ref == R; });
}

// The lines that print only their heading: the accounting result, the result before and after the deficits.
bool LigneResultat(const std::string& Ref) { return Parmi2033B(Ref, {"312", "314", "352", "354", "370", "372"}); }

}  // namespace

TFormEditionDetailISFeuille2033B::TFormEditionDetailISFeuille2033B(QWidget* Parent)
    : TFicheEditionDetailIS(Parent, "FormEditionDetailISFeuille2033B", "Edition détail du résultat fiscal 2033-B", "TMP_ED_IS_2033",
                            false) {
  Construire();
  DefinirQuickRep(FRapport);
}

TFormEditionDetailISFeuille2033B::~TFormEditionDetailISFeuille2033B() = default;

// Runs once, from the constructor, when there is no row to show yet. The expressions and hooks set
// here are called at print time, so each asks Courante() again and copes with a null row.
void TFormEditionDetailISFeuille2033B::Construire() {
  TQuickRep& r = FRapport;
  ConstruireEntete("QuickRepEditionDetail", "Edition du détail du résultat fiscal 2033-B", 14, 10, 16);

  // The line's heading: its number, its information label and amount. Its number is kept for the footer, which
  // prints once the report has moved on to the next line's first row.
  auto refPied = std::make_shared<std::string>();
  // A new group starts when IsRef changes, so the rows of one line have to follow each other in
  // the table; a line split in two places would get two headings and two footers.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupType");
  groupe.Height = 7;
  groupe.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->IsRef; };
  auto& code = PlacerEditionIS<TQRExpr>(groupe, "QRExprLigne", 0, 1, 15, taGauche, true);
  auto& info = PlacerEditionIS<TQRExpr>(groupe, "QRExprInfo", 17, 1, 130, taGauche, true);
  auto& infoMontant = PlacerEditionIS<TQRExpr>(groupe, "QRExprInfoMontant", 160, 1, 30, taDroite, true);
  code.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->IsRef; };
  info.Expression = [this] {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr) return std::string();
    if (l->IsRef == "312") return std::string("Bénéfice comptable de l'exercice");
    if (l->IsRef == "314") return std::string("Déficit comptable de l'exercice");
    if (l->IsRef == "352") return std::string("Résultat fiscal avant imputation des déficits antérieurs (Bénéfice col. 1)");
    if (l->IsRef == "354") return std::string("Résultat fiscal avant imputation des déficits antérieurs (Déficit col. 2)");
    if (l->IsRef == "370") return std::string("Résultat fiscal après imputation des déficits - Bénéfice (col. 1)");
    if (l->IsRef == "372") return std::string("Résultat fiscal après imputation des déficits - Déficit (col. 2)");
    return l->IsLib;
  };
  // Only the six result lines carry an amount in their heading, since their rows do not print. 370
  // and 372 go through Montant2DetailIS, the other four through MontantDetailIS.
  infoMontant.Expression = [this] {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr || !LigneResultat(l->IsRef)) return std::string();
    return (l->IsRef == "370" || l->IsRef == "372") ? Montant2DetailIS(l->N) : MontantDetailIS(l->N);
  };
  // The bottom frame line, under the result after the deficits only.
  auto& cadre = groupe.Ajouter<TQRShape>("QRShapeCadreBas");
  cadre.Shape = TQRShapeType::qrsHorLine;
  // The frame closes the band exactly: top 6.5 plus height 0.5 makes the band's 7.
  cadre.Left = 0, cadre.Top = 6.5, cadre.Width = 190, cadre.Height = 0.5;
  // The four results before the deficits lose their heading when the amount is absent or zero:
  // "312" with 0 gives Imprimer false. "370" with 0 still prints, with the frame line, and a line
  // outside the six prints its heading whatever its amount.
  groupe.BeforePrint = [this, refPied, &cadre](TQRCustomBand&, bool& Imprimer) {
    const TLigneEditionDetailIS* l = DebutCase(*refPied);
    if (l == nullptr) return;
    const bool resultat = l->IsRef == "370" || l->IsRef == "372";
    cadre.Enabled = resultat;
    Imprimer = resultat || !(Parmi2033B(l->IsRef, {"312", "314", "352", "354"}) && (l->N == Vide2033B || l->N == Currency()));
  };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  auto& compte = PlacerEditionIS<TQRExpr>(detail, "QRExprCompte", 0, 0, 25, taGauche);
  auto& libelle = PlacerEditionIS<TQRExpr>(detail, "QRExprLibelle", 27, 0, 100, taGauche, false, 6);
  auto& n = PlacerEditionIS<TQRExpr>(detail, "QRExprN", 130, 0, 28, taDroite);
  PlacerEditionIS<TQRExpr>(detail, "QRExprRetenu", 160, 0, 30, taDroite).Expression = [this] { return Retenu(); };
  compte.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->Compte; };
  libelle.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->CptLib; };
  n.Expression = [this] { return Courante() == nullptr ? std::string() : MontantDetailIS(Courante()->N); };
  // Cumuler comes before the choice to print, so the rows of the result lines are accumulated too
  // although they stay hidden.
  detail.BeforePrint = [this, &libelle, &n](TQRCustomBand&, bool& Imprimer) {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr) return;
    Cumuler(*l);
    const bool gras = l->IsRef == "342" && l->CptLib == l->IsLib;
    libelle.Font.Style = n.Font.Style = static_cast<uint8_t>(gras ? fsGras : 0);
    Imprimer = !LigneResultat(l->IsRef);
  };

  // The line's footer, on what its heading and rows kept.
  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandBasDeGroupe");
  pied.Height = 8;
  // Ties the footer to the group, so that it prints when the group ends.
  groupe.FooterBand = &pied;
  AjouterTotaux(pied, refPied);
  pied.BeforePrint = [refPied](TQRCustomBand&, bool& Imprimer) {
    Imprimer = !LigneResultat(*refPied) && *refPied != "342";
  };

  FCabinet = &AjouterBasDePageIS(r);
}

TIQRDetail_IS_2033B::TIQRDetail_IS_2033B(std::string Lib, bool IntegrerListe)
    : TIntegrationFicheEdition(std::move(Lib), IntegrerListe, "TIQRDetail_IS_2033B", "Edition du détail du résultat fiscal 2033-B") {}

// Defined here because the header only declares TFormulaire2033B, and unique_ptr needs the
// complete type to delete it.
TIQRDetail_IS_2033B::~TIQRDetail_IS_2033B() = default;

// The order matters: the form is loaded, it fills the table, and only then does LancerEdition read
// it. A null return means there is nothing to print, yet Edition receives the print form in both
// cases. Moving the unique_ptr does not move the object, so r stays valid as long as Edition keeps
// it.
TQuickRep* TIQRDetail_IS_2033B::Charger(std::unique_ptr<TFicheBDDEdition>& Edition) {
  FFormulaire = std::make_unique<TFormulaire2033B>();
  auto fiche = std::make_unique<TFormEditionDetailISFeuille2033B>();
  FFormulaire->ChargementRegroupement(false);
  RemplirTableEditionAttenteIS(NbCases2033B, [this](const std::function<void()>& Avancer) { RemplirTableEdition2033B(*FFormulaire, Avancer); });
  TQuickRep* r = fiche->LancerEdition(diNeant) ? &fiche->Rapport() : nullptr;
  Edition = std::move(fiche);
  return r;
}

void TIQRDetail_IS_2033B::Liberer() {
  TIntegrationFicheEdition::Liberer();
  FFormulaire.reset();
}

// The name given here has to stay the same as the one the constructor passes to its base. Each
// call of the factory makes a new edition with an empty label and IntegrerListe false.
void EnregistrerEditionIS2033B() {
  EnregistrerClasseIntegrationQR("TIQRDetail_IS_2033B", [] { return std::make_unique<TIQRDetail_IS_2033B>(); });
}

}  // namespace kel
