// The detail print of the fiscal result 2058-A (see E_EditionDetailISFeuille.h).
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille.h"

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
#include "yearend/corporatetax/addbacks/EditionIS2058A.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"
#include "yearend/corporatetax/qt/E_EditionISCalcul_IS.h"

namespace kel {

namespace {

// An amount not filled in, which is distinct from zero; the header test below checks for both.
const Currency Vide = MontantNonRenseigne;

bool ParmiCases(const std::string& Ref, std::initializer_list<const char*> Refs) {
  return std::any_of(Refs.begin(), Refs.end(), [&Ref](const char* R) { return Ref == R; });
}

// The boxes that print only their header: the accounting result, the totals and the fiscal result.
bool CaseTotal(const std::string& Ref) { return ParmiCases(Ref, {"WA", "WR", "WS", "XH", "XI", "XJ", "XN", "XO"}); }

// The rate shares of box XA's lines at 1 % and 5 %, each rounded to the cent.
Currency PartsTauxXA() {
  // Lines of box XA at another rate are left out, so they add nothing to the shares deducted in
  // the footer.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      "SELECT IS_MT_SAIS, IS_TX_XA FROM IMPOT_SOCIETE WHERE IS_REF = 'XA' AND IS_ETAT = '2058-A' AND (IS_TX_XA = 1 OR "
      "IS_TX_XA = 5)");
  Currency s;
  // Rounding comes before adding: three lines of 333.33 at 1 % give 3 x 3.33 = 9.99, where
  // rounding their sum would give 10.00. No line gives zero.
  for (; !q->Eof(); q->Next())
    s += KELFormater::ArrondiMonnetaire(q->FieldByName("IS_MT_SAIS").AsCurrency().EnDouble() *
                                        q->FieldByName("IS_TX_XA").AsInteger() / 100);
  return s;
}

}  // namespace

TFormEditionDetailISFeuille::TFormEditionDetailISFeuille(QWidget* Parent)
    : TFicheEditionDetailIS(Parent, "FormEditionDetailISFeuille", "Edition détail du résultat fiscal 2058-A", "TMP_ED_IS", true) {
  Construire();
  DefinirQuickRep(FRapport);
}

TFormEditionDetailISFeuille::~TFormEditionDetailISFeuille() = default;

// Box WG prints only when the file's taxation is 'S'. Header, detail and footer all ask this
// method, so a box is shown or hidden as a whole.
bool TFormEditionDetailISFeuille::CaseImprimee(const std::string& Ref) const { return Ref != "WG" || FImposition == 'S'; }

// Read before the rows, since CaseImprimee depends on it while the bands print.
void TFormEditionDetailISFeuille::AvantLecture() { FImposition = ImpositionDossier(); }

// Builds the bands once; the expressions and BeforePrint handlers run later, for each row. What
// they share beyond this call is held by shared_ptr, and the controls they capture by reference
// belong to the report's bands.
void TFormEditionDetailISFeuille::Construire() {
  TQuickRep& r = FRapport;
  ConstruireEntete("QuickRepDetailIS", "Edition du détail du résultat fiscal 2058-A", 8, 9, 15);

  // The box's header: its code, its information amount and label. Its code is kept for the footer, which
  // prints once the report has moved on to the next box's first row.
  auto refPied = std::make_shared<std::string>();
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupIS");
  groupe.Height = 7;
  // A new group starts whenever the box code changes, so the rows must come sorted by box;
  // scattered rows of one box would print several headers and footers.
  groupe.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->IsRef; };
  auto& code = PlacerEditionIS<TQRExpr>(groupe, "QRExprCase", 0, 1, 15, taGauche, true);
  auto& cerfa = PlacerEditionIS<TQRLabel>(groupe, "QRLabelRefCerfa", 100, 1, 25, taGauche, true);
  cerfa.Caption = "Réf CERFA";
  auto& info = PlacerEditionIS<TQRExpr>(groupe, "QRExprInfo", 17, 1, 110, taGauche, true);
  auto& infoMontant = PlacerEditionIS<TQRExpr>(groupe, "QRExprInfoMontant", 160, 1, 30, taDroite, true);
  code.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->IsRef; };
  // Four boxes have a fixed caption here; the others show the label carried by their row.
  info.Expression = [this] {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr) return std::string();
    if (l->IsRef == "WA") return std::string("Bénéfice comptable de l'exercice");
    if (l->IsRef == "WR") return std::string("Total 1");
    if (l->IsRef == "WS") return std::string("Perte comptable de l'exercice");
    if (l->IsRef == "XH") return std::string("Total 2");
    return l->IsLib;
  };
  // Other boxes leave this blank, as their amounts print on the detail lines and in the footer. XN
  // and XO go through the second amount format.
  infoMontant.Expression = [this] {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr || !CaseTotal(l->IsRef)) return std::string();
    return (l->IsRef == "XN" || l->IsRef == "XO") ? Montant2DetailIS(l->N) : MontantDetailIS(l->N);
  };
  // DebutCase is handed refPied, the code the footer reads later. Boxes XI and XJ lose their
  // header when their amount is not filled in or is zero, while the other totals print even at
  // zero.
  groupe.BeforePrint = [this, &cerfa, refPied](TQRCustomBand&, bool& Imprimer) {
    const TLigneEditionDetailIS* l = DebutCase(*refPied);
    if (l == nullptr) return;
    cerfa.Enabled = l->IsRef == "WQ" || l->IsRef == "XG";
    Imprimer = CaseImprimee(l->IsRef) &&
               !((l->IsRef == "XI" || l->IsRef == "XJ") && (l->N == Vide || l->N == Currency()));
  };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  auto& compte = PlacerEditionIS<TQRExpr>(detail, "QRExprCompte", 0, 0, 25, taGauche);
  auto& libelle = PlacerEditionIS<TQRExpr>(detail, "QRExprLibelle", 27, 0, 70, taGauche);
  PlacerEditionIS<TQRExpr>(detail, "QRExprCodeEC", 100, 0, 15, taGauche).Expression = [this] {
    return Courante() == nullptr ? std::string() : Courante()->CodeEC;
  };
  PlacerEditionIS<TQRExpr>(detail, "QRExprN", 130, 0, 28, taDroite).Expression = [this] {
    return Courante() == nullptr ? std::string() : MontantDetailIS(Courante()->N);
  };
  PlacerEditionIS<TQRExpr>(detail, "QRExprRetenu", 160, 0, 30, taDroite).Expression = [this] { return Retenu(); };
  compte.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->Compte; };
  libelle.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->CptLib; };
  // The row is accumulated before deciding whether it prints, so rows of hidden boxes go through
  // Cumuler too.
  detail.BeforePrint = [this, &compte, &libelle](TQRCustomBand&, bool& Imprimer) {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr) return;
    Cumuler(*l);
    // In K7 and XF, a row whose account label equals the box label prints in bold. The style is
    // set for every row because the same controls serve them all, and bold would otherwise carry
    // over.
    const bool gras = (l->IsRef == "K7" || l->IsRef == "XF") && l->CptLib == l->IsLib;
    compte.Font.Style = libelle.Font.Style = static_cast<uint8_t>(gras ? fsGras : 0);
    Imprimer = !CaseTotal(l->IsRef) && CaseImprimee(l->IsRef);
  };

  // The box's footer, on what its header and details kept.
  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCase");
  pied.Height = 8;
  groupe.FooterBand = &pied;
  AjouterTotaux(pied, refPied);
  // Box XA: its rate shares and what remains, on a line of their own under the totals.
  auto& parts = PlacerEditionIS<TQRExpr>(pied, "QRExprPartsXA", 100, 7, 90, taDroite, true);
  // Computed once in BeforePrint and read by the expression when the line prints. With 100 in
  // TotSaisie and shares of 6, the line shows 6 deducted and 94 remaining.
  auto partsXA = std::make_shared<Currency>();
  parts.Expression = [this, partsXA] {
    return "- " + Montant2DetailIS(*partsXA) + " = " + Montant2DetailIS(TotSaisie - *partsXA);
  };
  // Works from refPied and not from the current row, which already belongs to the next box. XF and
  // K7 print no footer. The height is set each time: XA needs 14 for the extra line placed at 7,
  // and the next box must go back to 8. The query runs for XA alone.
  pied.BeforePrint = [this, refPied, partsXA, &parts](TQRCustomBand& Sender, bool& Imprimer) {
    const std::string& ref = *refPied;
    Imprimer = !CaseTotal(ref) && ref != "XF" && ref != "K7" && CaseImprimee(ref);
    parts.Enabled = ref == "XA";
    Sender.Height = ref == "XA" ? 14 : 8;
    if (ref == "XA") *partsXA = PartsTauxXA();
  };

  FCabinet = &AjouterBasDePageIS(r);
}

TIQRDetail_IS_2058A::TIQRDetail_IS_2058A(std::string Lib, bool IntegrerListe)
    : TIntegrationFicheEdition(std::move(Lib), IntegrerListe, "TIQRDetail_IS_2058A", "Edition du détail du résultat fiscal 2058-A") {}

TIQRDetail_IS_2058A::~TIQRDetail_IS_2058A() = default;

// The groupings are loaded first, then the edition table is filled from them, and only then does
// the report read that table; another order would print stale or missing rows.
TQuickRep* TIQRDetail_IS_2058A::Charger(std::unique_ptr<TFicheBDDEdition>& Edition) {
  FFormulaire = std::make_unique<TFormulaire2058A>();
  auto fiche = std::make_unique<TFormEditionDetailISFeuille>();
  FFormulaire->ChargementRegroupement(false);
  RemplirTableEditionAttenteIS(49, [this](const std::function<void()>& Avancer) { RemplirTableEdition2058A(*FFormulaire, Avancer); });
  // Null tells the caller there is no report to print, yet the form is still handed over in
  // Edition. The pointer aims inside that form and is valid only while Edition keeps it; moving
  // the unique_ptr does not move the form.
  TQuickRep* r = fiche->LancerEdition(diNeant) ? &fiche->Rapport() : nullptr;
  Edition = std::move(fiche);
  return r;
}

// The base class releases its part first, while the form data that filled the edition still
// exists.
void TIQRDetail_IS_2058A::Liberer() {
  TIntegrationFicheEdition::Liberer();
  FFormulaire.reset();
}

// Must run before an edition is requested by its class name. The registered name is the same text
// the constructor passes to its base, so the two have to change together.
void EnregistrerEditionsIS() {
  EnregistrerClasseIntegrationQR("TIQRDetail_IS_2058A", [] { return std::make_unique<TIQRDetail_IS_2058A>(); });
  EnregistrerEditionsCalculIS();
}

}  // namespace kel
