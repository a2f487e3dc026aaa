// The recaps of cash-basis VAT (see F_EditionRecapEncaisTVA.h).
#include "vat/qt/F_EditionRecapEncaisTVA.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/cashbasis/TVAEncaissements.h"
#include "vat/common/LignesCerfaTVA.h"

namespace kel {

namespace {

// Prints a month's cash-basis VAT rows followed by their recap by code, rate and flag.
// AfficherFeuille must run first: it fills FLignes and the two grand totals and says whether there
// is anything to preview. Construire runs once, in the constructor, when no row exists yet, so
// what it gives the bands are closures that read the loaded data at print time. FIndex is the
// shared cursor: the report moves it and Ligne turns it into the current row. FCote, fixed at
// construction, selects receipts or payments throughout.
std::string MontantRecapEncais(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

}  // namespace

TFormEditionRecapEncaisTVA::TFormEditionRecapEncaisTVA(TTypeTVAEncaissDecaiss Cote, QWidget* Parent)
    : TFicheBDDEdition(Parent), FCote(Cote) {
  const bool encaissements = Cote == TTypeTVAEncaissDecaiss::tedEncaissement;
  setObjectName(encaissements ? "FormEditionRecapEncaisTVA" : "FormEditionRecapDecaisTVA");
  setWindowTitle(QString::fromUtf8("Récapitulation des encaissements"));
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(QuickRepRecapTva);
}

TFormEditionRecapEncaisTVA::~TFormEditionRecapEncaisTVA() = default;

// FIndex is clamped to the rows, so a band evaluated before the first row or after the last still
// gets a valid one. With 3 rows, -1 gives row 0 and 3 gives row 2. Null means that there are no
// rows at all.
const TFormEditionRecapEncaisTVA::TLigneRecap* TFormEditionRecapEncaisTVA::Ligne() const {
  if (FLignes.empty()) return nullptr;
  return &FLignes[std::min(static_cast<size_t>(std::max(FIndex, 0L)), FLignes.size() - 1)];
}

void TFormEditionRecapEncaisTVA::Construire() {
  const bool encaissements = FCote == TTypeTVAEncaissDecaiss::tedEncaissement;
  TQuickRep& r = QuickRepRecapTva;
  r.Name = encaissements ? "QuickRepRecapEncTva" : "QuickRepRecapDecTva";
  r.ReportTitle = encaissements ? "Récapitulation des encaissements (chiffre d'affaire) des déclarations de TVA"
                                : "Récapitulation des encaissements (fournisseurs) des déclarations de TVA";
  r.PrintIfEmpty = false;
  // Runs at the start of a print, by which time FDossier and FCabinet, still null at this point of
  // Construire, have been set. Putting FIndex back to -1 lets the same rows be printed again from
  // the first one.
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    LibellesDossierEditionTVA(*FDossier, *FCabinet);
  };
  // The row count is passed as a function because FLignes is still empty here and is refilled by
  // each AfficherFeuille.
  LignesSuivantesEditionTVA(r, FIndex, [this] { return FLignes.size(); });

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  ExpressionEditionTVA(entete, "QRExprMois", 0, 2, 190, taGauche, true).Expression = [this] {
    return "Déclarations jusqu'à fin " + NomMoisEditionTVA(MoisDecl) + " " + std::to_string(AnneeDecl);
  };
  LibelleEditionTVA(entete, "QRLabelTitre", 0, 9, 190, taCentre, true).Caption = r.ReportTitle;
  FDossier = &LibelleEditionTVA(entete, "QRLabelDossier", 0, 16, 190, taGauche, false);
  // Title, left, width and alignment. The detail fields below repeat these positions and must stay
  // in step with them. The last column ends at 157 + 33 = 190, the full width of the titles.
  const std::tuple<const char*, double, double, TAlignementTexte> colonnes[] = {
      {"Code Opération", 0, 80, taGauche}, {"Code TVA", 81, 20, taGauche}, {"Taux TVA", 102, 20, taDroite},
      {"Montant TTC", 123, 33, taDroite},  {"Montant HT", 157, 33, taDroite}};
  int n = 0;
  for (const auto& [titre, gauche, largeur, alignement] : colonnes)
    LibelleEditionTVA(entete, "QRLabelColonne" + std::to_string(n++), gauche, 24, largeur, alignement, true).Caption = titre;

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  PiedEditionTVA(pied, FCabinet);

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // A rule above the print's first row only.
  auto& trait = detail.Ajouter<TQRShape>("QRShapePremiereLigne");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.Width = 190;
  trait.Height = 0.3;
  // FIndex is -1 or 0 while the first row is current, hence the test on <= 0.
  detail.BeforePrint = [this, &trait](TQRCustomBand&, bool&) { trait.Enabled = FIndex <= 0; };
  // Same order and positions as the column titles. A recap row has an empty operation, so its
  // first column prints blank.
  const std::tuple<const char*, double, double, TAlignementTexte, std::function<std::string(const TLigneRecap&)>> champs[] = {
      {"QRExprOperation", 0, 80, taGauche, [](const TLigneRecap& l) { return l.Operation; }},
      {"QRExprCodeTVA", 81, 20, taGauche, [](const TLigneRecap& l) { return l.CodeTVA; }},
      {"QRExprTaux", 102, 20, taDroite, [](const TLigneRecap& l) { return MontantRecapEncais(l.Taux); }},
      {"QRExprTTC", 123, 33, taDroite, [](const TLigneRecap& l) { return MontantRecapEncais(l.TTC); }},
      {"QRExprHT", 157, 33, taDroite, [](const TLigneRecap& l) { return MontantRecapEncais(l.HT); }}};
  // The function is copied into the closure (t = texte) because the champs table is gone once
  // Construire returns.
  for (const auto& [nom, gauche, largeur, alignement, texte] : champs)
    ExpressionEditionTVA(detail, nom, gauche, 0, largeur, alignement, false).Expression = [this, t = texte] {
      const TLigneRecap* l = Ligne();
      return l == nullptr ? std::string() : t(*l);
    };

  auto& total = r.AjouterBande(TQRBandType::rbSummary, "QRBandFooter");
  total.Height = 8;
  LibelleEditionTVA(total, "QRLabelTotaux", 0, 2, 100, taGauche, true).Caption = "Totaux ";
  ExpressionEditionTVA(total, "QRExprTotalTTC", 123, 2, 33, taDroite, true).Expression = [this] {
    return MontantRecapEncais(FTotalTTC);
  };
  ExpressionEditionTVA(total, "QRExprTotalHT", 157, 2, 33, taDroite, true).Expression = [this] {
    return MontantRecapEncais(FTotalHT);
  };
}

// Rows and totals are cleared first, so calling this again for another month does not add to the
// previous one.
bool TFormEditionRecapEncaisTVA::AfficherFeuille() {
  FLignes.clear();
  FTotalTTC = FTotalHT = Currency();
  const int32_t cote = FCote == TTypeTVAEncaissDecaiss::tedEncaissement ? 1 : 2;
  // The key order sorts the recap by code, then rate, then flag. One code used at two rates gives
  // two recap rows.
  std::map<std::tuple<std::string, Currency, bool>, Currency> recap;
  for (const TLigneEncDecTVA& l : LireLignesEncDecMois(FCote, AnneeDecl, MoisDecl)) {
    // The pre-tax amount is not read from the row but computed from its TTC, rate and
    // intra-community flag.
    const Currency ht = CalculerMontantsEncDec(l.MtTTC, l.Taux, l.IntraCommunautaire).HT;
    FLignes.push_back({"D", LibelleLigneCerfa(cote, OperationAffichee(FCote, l.Operation)), l.CodeTVA, l.Taux, l.MtTTC, ht,
                       l.IntraCommunautaire});
    recap[{l.CodeTVA, l.Taux, l.IntraCommunautaire}] += l.MtTTC;
    FTotalTTC += l.MtTTC;
    FTotalHT += ht;
  }
  // Recap rows are appended after the detail and left out of FTotalTTC and FTotalHT, which would
  // otherwise count everything twice: rows of 120 and 60 under one key give a recap row of 180 and
  // a grand total of 180. Their HT is computed from the summed TTC, so it need not match the sum
  // of the rows' HT to the cent.
  for (const auto& [cle, ttc] : recap) {
    const auto& [code, taux, intra] = cle;
    FLignes.push_back({"R", "", code, taux, ttc, CalculerMontantsEncDec(ttc, taux, intra).HT, intra});
  }
  FIndex = -1;
  return !FLignes.empty();
}

}  // namespace kel
