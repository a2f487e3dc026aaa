// The print of the VAT control's accounts in error (see F_EditionControleTVA.h).
#include "vat/qt/F_EditionControleTVA.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

// Prints the rows in error of a VAT control in two nested groups, code then account, with totals
// at each level and for the whole. Preparer takes the rows and sorts them in the order the groups
// need; the report then walks through them, and each printed detail row feeds three running totals
// held by the form. The footers print their total and clear it, while the grand total lasts until
// the summary. Each new print starts by resetting the index and the three totals.
TFormEditionControleTVA* FormEditionControleTVA = nullptr;

namespace {

// Zero amounts are printed too, so a row with nothing posted shows its zero rather than a gap.
std::string TexteMontantEdition(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

}  // namespace

TFormEditionControleTVA::TFormEditionControleTVA(QWidget* Parent)
    : TEditionLignesTVA<TErreurControleTVA>(Parent) {
  setObjectName("FormEditionControleTVA");
  setWindowTitle(QString::fromUtf8("Contrôle de TVA : Comptes en erreurs"));
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(QuickRepControleTVA);
}

TFormEditionControleTVA::~TFormEditionControleTVA() = default;

// Builds the bands once. The closures read the form's members at print time, so a later Preparer
// needs no rebuilding. The order in which the groups are created sets their nesting: code outside,
// account inside.
void TFormEditionControleTVA::Construire() {
  TQuickRep& r = QuickRepControleTVA;
  r.Name = "QuickRepControleTVA";
  r.ReportTitle = "Contrôle de TVA : Comptes en erreurs";
  r.Page.Orientation = TQROrientation::poLandscape;
  r.PrintIfEmpty = true;
  // Without this reset a second print of the same rows, such as a print after the preview, would
  // add them again to FTotal, which no footer clears.
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    FCompte = FCode = FTotal = TTotaux();
    LibellesDossierEditionTVA(*FDossier, *FCabinet);
  };
  ParcourirLignes(r);
  // Wraps a function of a row into an expression without arguments that gives an empty text when
  // there is no current row. This is needed because the report also prints with an empty list.
  // Texte is copied into the closure, which outlives Construire.
  const auto texte = [this](std::function<std::string(const TErreurControleTVA&)> Texte) {
    return [this, Texte] {
      const TErreurControleTVA* l = Ligne();
      return l == nullptr ? std::string() : Texte(*l);
    };
  };
  // Columns (mm from the left margin) of the amounts, shared by the rows and the totals.
  const double ht = 130, tva = 167, stva = 204, diff = 241, large = 36;

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  FDossier = &LibelleEditionTVA(entete, "QRLabelDossier", 0, 2, 277, taGauche, false);
  LibelleEditionTVA(entete, "QRLabelTitre", 0, 10, 277, taCentre, true).Caption = "Contrôle de TVA : Comptes en erreurs";
  LibelleEditionTVA(entete, "QRLabelTVA", 0, 24, 30, taGauche, true).Caption = "TVA";
  LibelleEditionTVA(entete, "QRLabelCompte", 10, 24, 60, taGauche, true).Caption = "Compte";
  LibelleEditionTVA(entete, "QRLabelJournal", 80, 24, 20, taGauche, true).Caption = "Journal";
  LibelleEditionTVA(entete, "QRLabelDate", 102, 24, 25, taGauche, true).Caption = "Date";
  LibelleEditionTVA(entete, "QRLabelHT", ht, 24, large, taDroite, true).Caption = "Hors taxe";
  LibelleEditionTVA(entete, "QRLabelTVATheorique", tva, 24, large, taDroite, true).Caption = "TVA théorique";
  LibelleEditionTVA(entete, "QRLabelTVACompta", stva, 24, large, taDroite, true).Caption = "TVA comptabilisée";
  LibelleEditionTVA(entete, "QRLabelDifference", diff, 24, large, taDroite, true).Caption = "Différence";

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  PiedEditionTVA(pied, FCabinet);

  auto& code = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupTVA_CODE");
  code.Height = 7;
  code.Expression = texte([](const TErreurControleTVA& l) { return l.TVACode; });
  ExpressionEditionTVA(code, "QRDBTextTVA_CODE", 0, 1, 80, taGauche, true).Expression = code.Expression;
  auto& compte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCPT_CODE");
  compte.Height = 6;
  // The key includes the code because an account can occur under two codes. If 445 ends code A and
  // also opens code B, the keys "A|445" and "B|445" differ, so the account group breaks there; the
  // account alone would run on.
  compte.Expression = texte([](const TErreurControleTVA& l) { return l.TVACode + "|" + l.CptCode; });
  ExpressionEditionTVA(compte, "QRExprCompte", 10, 1, 120, taGauche, true).Expression =
      texte([](const TErreurControleTVA& l) { return l.CptCode + " - " + l.CptLib; });

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandJournaux");
  detail.Height = 5;
  const auto colonne = [&](const char* Nom, double Gauche, double Largeur, TAlignementTexte Alignement,
                           std::function<std::string(const TErreurControleTVA&)> Texte) {
    ExpressionEditionTVA(detail, Nom, Gauche, 0, Largeur, Alignement, false).Expression = texte(std::move(Texte));
  };
  colonne("QRDBTextJNL_CODE", 80, 20, taGauche, [](const TErreurControleTVA& l) { return l.JnlCode; });
  colonne("QRDBTextDATE_ECR", 102, 25, taGauche, [](const TErreurControleTVA& l) { return l.DateEcr; });
  colonne("QRDBTextMT_HT", ht, large, taDroite, [](const TErreurControleTVA& l) { return TexteMontantEdition(l.MtHT); });
  colonne("QRDBTextMT_TVA", tva, large, taDroite, [](const TErreurControleTVA& l) { return TexteMontantEdition(l.MtTVA); });
  colonne("QRDBTextMT_STVA", stva, large, taDroite, [](const TErreurControleTVA& l) { return TexteMontantEdition(l.MtSTVA); });
  colonne("QRDBTextDIFFERENCE", diff, large, taDroite, [](const TErreurControleTVA& l) { return TexteMontantEdition(l.Difference); });
  // Totals are fed after the row is printed, and only if it really was, so they match what the
  // page shows. One row adds the same amounts to the account, the code and the whole.
  detail.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    const TErreurControleTVA* l = Ligne();
    if (!Imprimee || l == nullptr) return;
    for (TTotaux* t : {&FCompte, &FCode, &FTotal}) t->Ajouter(*l);
  };

  // Creates the footer of a group and attaches it through FooterBand. Totaux is one of the form's
  // members, so the closures can keep a reference to it after Construire has returned; passing a
  // local variable here would leave them dangling.
  const auto total = [&](TQRGroup& Groupe, const char* Nom, const char* Libelle, TTotaux& Totaux) {
    auto& bande = r.AjouterBande(TQRBandType::rbGroupFooter, Nom);
    bande.Height = 7;
    Groupe.FooterBand = &bande;
    LibelleEditionTVA(bande, std::string(Nom) + "Libelle", 10, 1, 110, taGauche, true).Caption = Libelle;
    ExpressionEditionTVA(bande, std::string(Nom) + "HT", ht, 1, large, taDroite, true).Expression = [&Totaux] {
      return TexteMontantEdition(Totaux.HT);
    };
    ExpressionEditionTVA(bande, std::string(Nom) + "TVA", tva, 1, large, taDroite, true).Expression = [&Totaux] {
      return TexteMontantEdition(Totaux.TVA);
    };
    // The total is cleared after the footer has printed it, ready for the next group. With rows of
    // 100 and 50 in one account, the account footer prints 150 and FCompte returns to 0, while
    // FCode keeps its 150 until the code's own footer.
    bande.AfterPrint = [&Totaux](TQRCustomBand&, bool) { Totaux = TTotaux(); };
  };
  // The account's footer comes first: it closes inside its code.
  total(compte, "QRBandPiedCompte", "Total pour le  compte", FCompte);
  total(code, "QRBandPiedCode", "Total pour le code de TVA", FCode);

  // The summary reads FTotal, and it is the one place where the posted VAT is totalled in print;
  // the group footers show the pre-tax and theoretical amounts.
  auto& totaux = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  totaux.Height = 14;
  LibelleEditionTVA(totaux, "QRLabelTotal", 10, 1, 110, taGauche, true).Caption = "Total sur l'ensemble des comptes";
  ExpressionEditionTVA(totaux, "QRExprTotalHT", ht, 1, large, taDroite, true).Expression = [this] { return TexteMontantEdition(FTotal.HT); };
  ExpressionEditionTVA(totaux, "QRExprTotalTVA", tva, 1, large, taDroite, true).Expression = [this] {
    return TexteMontantEdition(FTotal.TVA);
  };
  ExpressionEditionTVA(totaux, "QRExprTotalSTVA", stva, 1, large, taDroite, true).Expression = [this] {
    return TexteMontantEdition(FTotal.STVA);
  };
  LibelleEditionTVA(totaux, "QRLabelEcart", tva - 30, 7, 30, taDroite, true).Caption = "Ecart";
  // Worked out from the two grand totals, not by adding up the column of differences: 200.00
  // theoretical and 190.00 posted give 10.00.
  ExpressionEditionTVA(totaux, "QRExprEcart", tva, 7, large, taDroite, true).Expression = [this] {
    return TexteMontantEdition(FTotal.TVA - FTotal.STVA);
  };
}

// The sort is what makes the groups work, since they break on a change of key: unsorted rows would
// print the same account several times with partial totals. EcrCode and ColDed only order the rows
// within an account. Rows equal on all four keys may come out in either order, as std::sort is not
// stable.
void TFormEditionControleTVA::Preparer(const TControleTVAErreurs& Erreurs) {
  FLignes = Erreurs.Erreurs();
  std::sort(FLignes.begin(), FLignes.end(), [](const TErreurControleTVA& a, const TErreurControleTVA& b) {
    return std::tie(a.TVACode, a.CptCode, a.EcrCode, a.ColDed) < std::tie(b.TVACode, b.CptCode, b.EcrCode, b.ColDed);
  });
  FIndex = -1;
}

// No test for an empty list here, unlike a report that refuses to print empty: with PrintIfEmpty
// set, the preview opens even with no row.
void TFormEditionControleTVA::AfficherFeuille(TControleTVA& Controle) {
  Preparer(Controle.Erreurs());
  PrevisualiserModal();
}

}  // namespace kel
