// The print of the collective accounts (see F_EditionVisuCollectif.h).
#include "revision/workspace/qt/F_EditionVisuCollectif.h"

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QRPlacement.h"
#include "revision/qt/BandesRevision.h"
#include "ui/StylesPolice.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

constexpr const char* TitreCollectifs = "Collectifs";
// The light blue of the VAT subtotals.
constexpr TColor BleuSousTotal = 16710906;

// Fixes the last argument of qr::Placer at 4 for this report and lets the caller omit alignment
// and size, which default to left and 7. Gras comes before Alignement here, the reverse of
// qr::Placer.
template <typename T>
T& Placer(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur, bool Gras,
          TAlignementTexte Alignement = taGauche, int Taille = 7) {
  return qr::Placer<T>(Bande, Nom, Gauche, Haut, Largeur, Alignement, Gras, Taille, 4);
}

// An amount; a zero stays empty.
std::string Montant(Currency M) { return M == Currency() ? std::string() : KELFormater::Nombre(M, ktcMonnetaire); }

// The order is a contract: index i here is printed at Colonnes[i], and indexes 2 to 5 fall under
// FTitresSoldes[0] to [3]. Reordering one without the others puts amounts under the wrong title.
std::array<Currency, 6> Montants(const TLigneCollectif& L) { return {L.Debit, L.Credit, L.SoldeN, L.SoldeNM1, L.SoldeNM2, L.SoldeNP1}; }

// Trim removes the joining space when one part is empty: an empty code with "Clients" gives
// "Clients", and two empty parts give an empty string.
std::string Libelle(const std::string& Code, const std::string& Lib) { return Trim(Code + " " + Lib); }

// Left edges of the six amount columns, 18 apart for cells 17 wide, which leaves a gap of 1. The
// last cell ends at 170 + 17 = 187, inside the 190 used for the full-width title.
constexpr double Colonnes[6] = {80, 98, 116, 134, 152, 170};

}  // namespace

TFormEditionVisuCollectif::TFormEditionVisuCollectif(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionVisuCollectif");
  setWindowTitle(QString::fromUtf8(TitreCollectifs));
  FctCode = "CCOL";
  GestionMilliard = true;
  Construire();
  DefinirQuickRep(QuickRepCollectif);
}

TFormEditionVisuCollectif::~TFormEditionVisuCollectif() = default;

// Gives the row the bands should read, or null when there are no rows. FIndex can lie outside the
// list at both ends: -1 before the first OnNeedData gives the first row, and with 3 rows an index
// of 3 after the last one gives row 2. The pointer goes into FLignes, so it must not be kept once
// that list changes.
const TLigneCollectif* TFormEditionVisuCollectif::Ligne() const {
  if (FLignes.empty()) return nullptr;
  if (FIndex < 0) return &FLignes.front();
  return &FLignes[std::min(static_cast<size_t>(FIndex), FLignes.size() - 1)];
}

void TFormEditionVisuCollectif::Construire() {
  TQuickRep& r = QuickRepCollectif;
  r.Name = "QuickRepCollectif";
  r.ReportTitle = TitreCollectifs;
  r.PrintIfEmpty = false;
  // Puts the cursor, the last-row marker and the totals back to their start, so that a further run
  // over the same rows does not carry on from the previous one. Captions are filled here rather
  // than at construction because they depend on the current dossier and on DateBalance.
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    FDerniere = -1;
    FCumuls = {};
    FCabinet->Caption = RaisonSocialeCabinet();
    FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    FMonnaie->Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
    const bool revision = DateBalance == tdbRevision;
    FPeriode->Caption = revision ? LibellePeriodeTraitement()
                                 : Format("Exercice du %s au %s", DateToStr(DebutExercice()), DateToStr(FinExercice()));
    if (!revision) {
      FTitresSoldes[0]->Caption = "Solde N";
      FTitresSoldes[1]->Caption = "Solde N-1";
      FTitresSoldes[2]->Caption = "Solde N-2";
      FTitresSoldes[3]->Caption = "Solde N+1";
      return;
    }
    // In revision mode the balances are titled by date instead of by exercise; column 3 takes what
    // lies after the revision date, hence the ">".
    const std::string date = DateToStr(DateRevision());
    FTitresSoldes[0]->Caption = "Sld. " + date;
    FTitresSoldes[3]->Caption = "Sld. >" + date;
    for (int i = 1; i <= 2; ++i) {
      const TMoisAnneeJour m = DataModuleBDDCompta().LNMoinsRev(i);
      // A dossier without that earlier exercise has no date to show: the plain title, as the balance's columns.
      FTitresSoldes[static_cast<size_t>(i)]->Caption =
          m.Mois == 0 || m.Annee == 0
              ? Format("Solde N-%d", i)
              : Format("Sld. %.2d/%d/%d", static_cast<int>(m.Jour), static_cast<int>(m.Mois), static_cast<int>(m.Annee));
    }
  };
  // Advances before testing: from -1 the first call selects row 0. With 3 rows, the fourth call
  // reaches index 3 and ends the data; an empty list ends it at once.
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FIndex;
    Encore = static_cast<size_t>(FIndex) < FLignes.size();
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  entete.Height = 32;
  Placer<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, true, taCentre, 14).Caption = TitreCollectifs;
  // The band owns the label; the member only keeps its address so that BeforePrint can set the
  // caption later.
  FDossier = &Placer<TQRLabel>(entete, "QRLabelDossier", 0, 2, 70, false);
  FPeriode = &Placer<TQRLabel>(entete, "QRLabelPeriode", 0, 11, 190, false, taCentre, 8);
  FMonnaie = &Placer<TQRLabel>(entete, "QRLabelMonnaie", 120, 18, 70, false, taDroite);
  Placer<TQRLabel>(entete, "QRLabelCompte", 0, 26, 78, true).Caption = "Collectif - Compte - Intitulé";
  Placer<TQRLabel>(entete, "QRLabelDebit", Colonnes[0], 26, 17, true, taDroite).Caption = "Débit";
  Placer<TQRLabel>(entete, "QRLabelCredit", Colonnes[1], 26, 17, true, taDroite).Caption = "Crédit";
  const char* noms[4] = {"QRLabelSoldeN", "QRLabelSoldeNM1", "QRLabelSoldeNM2", "QRLabelSoldeNP1"};
  for (size_t i = 0; i < 4; ++i) FTitresSoldes[i] = &Placer<TQRLabel>(entete, noms[i], Colonnes[i + 2], 26, 17, true, taDroite);

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 8;
  FCabinet = &Placer<TQRLabel>(pied, "QRLabelCabinet", 0, 2, 70, false);
  DatePiedRevision(pied, 80, 20, 4);
  HeurePiedRevision(pied, 101, 20, 4);
  PagePiedRevision(pied, 160, 30, 4, true);

  // Lays out one row of six amount cells. Each cell keeps its own copy of Valeurs, since the
  // expressions run at print time, long after this local lambda is gone. The supplier is called
  // once per cell and only entry i is used.
  const auto montants = [](TQRCustomBand& Bande, const std::string& Prefixe, bool Gras, std::function<std::array<Currency, 6>()> Valeurs) {
    for (size_t i = 0; i < 6; ++i) {
      auto& e = Placer<TQRExpr>(Bande, Prefixe + std::to_string(i), Colonnes[i], 0.5, 17, Gras, taDroite);
      e.Expression = [Valeurs, i] { return Montant(Valeurs()[i]); };
    }
  };

  // The type of collective: its first row's label and amounts.
  auto& type = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupType");
  type.Height = 5;
  // The group key is the type alone, so rows of one type must be contiguous in FLignes, or its
  // header would appear again.
  type.Expression = [this] {
    const TLigneCollectif* l = Ligne();
    return l == nullptr ? std::string() : l->TypeCol;
  };
  auto& libType = Placer<TQRExpr>(type, "QRExprType", 0, 0.5, 78, true);
  libType.Expression = [this] {
    const TLigneCollectif* l = Ligne();
    return l == nullptr ? std::string() : Libelle(l->ColCode, l->CptLib);
  };
  montants(type, "QRExprTypeMontant", true, [this] {
    const TLigneCollectif* l = Ligne();
    return l == nullptr ? std::array<Currency, 6>{} : Montants(*l);
  });
  auto& finType = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandFinType");
  finType.Height = 2;
  type.FooterBand = &finType;

  // The collective: its code and label; the running totals start again.
  auto& collectif = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCollectif");
  collectif.Height = 5;
  // The type is part of the key, so the same collective code under two types still forms two
  // groups. The "|" keeps pairs such as "A" + "BC" and "AB" + "C" apart.
  collectif.Expression = [this] {
    const TLigneCollectif* l = Ligne();
    return l == nullptr ? std::string() : l->TypeCol + "|" + l->ColCode;
  };
  // A row without a collective code prints no header here, but the totals are cleared all the
  // same. They are cleared in the header, not in the footer, so the finished collective's sums are
  // still there when its total prints.
  collectif.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    const TLigneCollectif* l = Ligne();
    Imprimer = l != nullptr && !l->ColCode.empty();
    FCumuls = {};
  };
  auto& libCollectif = Placer<TQRExpr>(collectif, "QRExprCollectif", 2, 0.5, 78, true);
  libCollectif.Expression = [this] {
    const TLigneCollectif* l = Ligne();
    return l == nullptr ? std::string() : Libelle(l->ColCode, l->CptLib);
  };
  // The collective's total, after its VAT subtotals only.
  auto& finCollectif = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandFinCollectif");
  finCollectif.Height = 6;
  collectif.FooterBand = &finCollectif;
  // Tests FDerniere rather than Ligne(), because the cursor may already be on the next
  // collective's first row when this footer prints. It also sets the type footer's height: 0 after
  // a printed total, otherwise 2 to leave a space.
  finCollectif.BeforePrint = [this, &finType](TQRCustomBand&, bool& Imprimer) {
    Imprimer = FDerniere >= 0 && FLignes[static_cast<size_t>(FDerniere)].Niveau == ncSousTotalTVA;
    finType.Height = Imprimer ? 0 : 2;
  };
  Placer<TQRLabel>(finCollectif, "QRLabelTotalCollectif", 4, 1, 74, true).Caption = "TOTAL du collectif";
  // FCumuls is read when the cell is evaluated, not when the layout is built.
  montants(finCollectif, "QRExprTotal", true, [this] { return FCumuls; });

  // The accounts and the VAT subtotals.
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 4.5;
  auto& cadre = detail.Ajouter<TQRShape>("QRShapeSousTotal");
  cadre.Left = 0, cadre.Top = 0, cadre.Width = 190, cadre.Height = 4.5;
  cadre.BrushColor = BleuSousTotal;
  cadre.BrushStyle = bsSolid;
  auto& libelle = Placer<TQRExpr>(detail, "QRExprCompte", 4, 0.5, 76, false);
  libelle.Expression = [this] {
    const TLigneCollectif* l = Ligne();
    return l == nullptr ? std::string() : Libelle(l->CptCode, l->CptLib);
  };
  montants(detail, "QRExprMontant", false, [this] {
    const TLigneCollectif* l = Ligne();
    return l == nullptr ? std::array<Currency, 6>{} : Montants(*l);
  });
  // Decides whether the row is printed, styles it and feeds the collective's totals.
  detail.BeforePrint = [this, &cadre, &detail](TQRCustomBand&, bool& Imprimer) {
    const TLigneCollectif* l = Ligne();
    // Recorded before the level test, so a row that is not printed also counts as the last one
    // seen by the collective's footer.
    FDerniere = FIndex < 0 ? 0 : FIndex;
    // Rows of other levels serve the group headers only and would otherwise appear twice.
    Imprimer = l != nullptr && (l->Niveau == ncCompte || l->Niveau == ncSousTotalTVA);
    if (!Imprimer) return;
    const bool sousTotal = l->Niveau == ncSousTotalTVA;
    cadre.Enabled = sousTotal;
    // The same elements serve row after row, so the style is set both ways; without the reset,
    // accounts following a subtotal would stay bold. The cast skips elements that are not labels.
    for (const auto& e : detail.Elements())
      if (auto* t = dynamic_cast<TQRCustomLabel*>(e.get())) t->Font.Style = sousTotal ? static_cast<uint8_t>(fsGras) : static_cast<uint8_t>(0);
    // Only accounts are added. A subtotal already sums accounts: 100 and 50 followed by a subtotal
    // of 150 must total 150, not 300.
    if (!sousTotal) {
      const std::array<Currency, 6> m = Montants(*l);
      for (size_t i = 0; i < 6; ++i) FCumuls[i] += m[i];
    }
  };
}

// Builds the collectives table behind a progress window, then loads it into FLignes. Returns false
// when there is nothing to print.
bool TFormEditionVisuCollectif::Preparer() {
  const bool revision = DateBalance == tdbRevision;
  TAttente attente("AttenteChargement");
  attente.SetTexte("Traitement en cours...");
  attente.SetPosition(0);
  attente.SetValeurMax(NombreComptesCollectifs());
  // Must be set before Executer. The callback given to ConstruireTableCollectifs shows the text it
  // receives and moves the bar by one, against a maximum of NombreComptesCollectifs().
  attente.SurTraitement = [revision](TAttente* A) {
    ConstruireTableCollectifs(revision, [A](const std::string& Texte) {
      A->SetTexte(Texte);
      A->SetPosition(A->Position() + 1);
    });
  };
  attente.Executer();
  // Read after Executer, since the rows come from the table built during that call.
  FLignes = LireTableCollectifs();
  FIndex = -1;
  return !FLignes.empty();
}

// The rows live only for the duration of the preview: the report's callbacks read FLignes while it
// runs, so the list is cleared after PrevisualiserModal returns. The result tells whether there
// were rows, and is held in a local because the list is empty by then.
bool TFormEditionVisuCollectif::AfficherEdition() {
  MasqueDocument().AjouterCodeValeur("TITRE", TitreCollectifs);
  const bool lignes = Preparer();
  if (lignes) PrevisualiserModal();
  else KelMessageDlg::Afficher("Aucune donnée à éditer !", mtWarning, mbOKSeul);
  FLignes.clear();
  return lignes;
}

}  // namespace kel
