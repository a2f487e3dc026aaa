// The print of the collected-VAT reconciliation (see F_RapprochementTVA.h).
#include "ui/qt/tva/F_RapprochementTVA.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/tva/EditionsPreparationTVA.h"
#include "ui/qt/tva/F_TVACollecteeSurDebit.h"
#include "vat/common/GenererTVATheorique.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Twelve print columns share the landscape page to the right of the labels and the Total column.
// Column 1 starts at 92 and column 12 at 92 + 11 * 15.4 = 261.4, so it ends at 276.8, just inside
// the 277 given to the title. A wider column or a thirteenth one would run past that width.
constexpr int NbImpr = 12;
constexpr double GaucheColonnesRappro = 92, LargeurColonneRappro = 15.4;
double Gauche(int P) { return GaucheColonnesRappro + (P - 1) * LargeurColonneRappro; }

}  // namespace

TFormRapprochementTVA::TFormRapprochementTVA(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormRapprochementTVA");
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(QuickRepRappTVA);
}

TFormRapprochementTVA::~TFormRapprochementTVA() = default;

// Stays usable at both ends of the printing: before the first row is asked for (FIndex at -1) it
// gives the first row, and once FIndex has passed the end it gives the last one. With 3 rows,
// FIndex 3 is brought back to row 2. The result is null only when there are no rows, which the
// expressions have to test.
const TFormRapprochementTVA::TLigne* TFormRapprochementTVA::Courante() const {
  if (FLignes.empty()) return nullptr;
  if (FIndex < 0) return &FLignes.front();
  return &FLignes[std::min(static_cast<size_t>(FIndex), FLignes.size() - 1)];
}

std::string TFormRapprochementTVA::Montant(int P, const TColonnes& Valeurs) const {
  const Currency v = Valeurs[static_cast<size_t>(P)];
  if (v == Currency() && FListeCodeTVA[P].Code.empty()) return std::string();
  return KELFormater::Nombre(v, ktcMonnetaire);
}

// The result tells whether there are rows to print, not whether anything was shown: with diNeant
// the rows are loaded and neither message nor preview appears. The VAT control runs first, up to
// the revision date, unless FAppelDepuisDA is set.
bool TFormRapprochementTVA::LancerEdition(TDestinationImpression TypeLancement, TNatureTVA Nature, bool EviterEcrInv) {
  if (!FAppelDepuisDA) {
    TGenererTVATheorique controle;
    controle.SetComptesTVA(true);
    controle.SetControlerEcart(true);
    controle.SetDateLimite(DateRevision());
    controle.Executer();
  }
  // Kept as a member because Calculer reads its Rapprochement again each time the report starts
  // printing. PreparerEdition has to come before the query below, which reads the temporary table.
  FrameTVACollectee = std::make_unique<TFrameTVACollecteeSurDebit>();
  FrameTVACollectee->AfficherFeuille(Nature, EviterEcrInv, false);
  FrameTVACollectee->Rapprochement.PreparerEdition();
  FTypeEdition = Nature;
  FListeCodeTVA = FrameTVACollectee->Rapprochement.CodesTVA;
  // Sorting by TYPE first keeps the rows of one type together; the group band starts a new group
  // at each change of type, so another order would repeat headers.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_RAPP_TVA ORDER BY TYPE, TRT_CODE");
  FLignes.clear();
  for (q->First(); !q->Eof(); q->Next()) {
    // NULL becomes an empty string and blanks are trimmed, since the rows are later compared with
    // exact values such as "C", "+" or "#J".
    const auto texte = [&](const char* Champ) {
      const TField& f = q->FieldByName(Champ);
      return f.IsNull() ? std::string() : Trim(f.AsString());
    };
    TLigne l{texte("TYPE"), texte("CPT_CODE"), texte("LIBELLE"), texte("OPERATION"), texte("ASSISTANT"), {}};
    for (int i = 1; i <= NbColonnesRapprochementTVA; ++i) {
      const TField& f = q->FieldByName("TX" + std::to_string(i));
      l.Montants[i] = f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
    }
    FLignes.push_back(std::move(l));
  }
  // The flag holds for one call only: the next LancerEdition runs the control again unless it is
  // set anew.
  FAppelDepuisDA = false;
  if (TypeLancement != diNeant) {
    if (FLignes.empty())
      KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    else
      PrevisualiserModal();
  }
  return !FLignes.empty();
}

// Turns the rows, held by data column, into arrays held by print column, where slots 1 to 12 are
// the columns and slot 0 is kept for a total. It needs the frame made by LancerEdition and runs
// from the report's BeforePrint, before any band reads the arrays.
void TFormRapprochementTVA::Calculer() {
  const TRapprochementTVACollectee& r = FrameTVACollectee->Rapprochement;
  // A data column counts as used as soon as one row has a non-zero amount in it; the allocation of
  // the print columns takes these flags along with the VAT codes.
  std::array<bool, NbColonnesRapprochementTVA + 1> donnees{};
  for (const TLigne& l : FLignes)
    for (int j = 1; j <= NbColonnesRapprochementTVA; ++j)
      if (l.Montants[j] != Currency()) donnees[static_cast<size_t>(j)] = true;
  FColonnes = AllouerColonnesEditionTVA(FListeCodeTVA, donnees);
  // The loops below add to what the arrays hold, so a second printing of the same report would
  // double the amounts without this reset.
  for (TColonnes* c : {&MtTX, &FCA, &TotProd, &TotDusClt, &TotalCA, &TotalTVA, &EcartCA, &TVADecl, &EcartTVA, &DusClt, &SoldeTVA, &EcartDus})
    *c = TColonnes{};
  Dus.clear();
  SoldeImprime = {};
  const bool encaissement = FTypeEdition == TNatureTVA::ntEncaissement;
  for (const TLigne& l : FLignes) {
    // The rows of customer dues exist only in the edition on receipts: type "F" with an assistant
    // code found in AssistantsDus.
    const bool dus = encaissement && l.Type == "F" &&
                     std::find(TRapprochementTVACollectee::AssistantsDus().begin(), TRapprochementTVACollectee::AssistantsDus().end(),
                               l.Assistant) != TRapprochementTVACollectee::AssistantsDus().end();
    if (dus) Dus[l.Assistant] = TColonnes{};
    for (int j = 1; j <= NbColonnesRapprochementTVA; ++j) {
      const int p = FColonnes.Place[static_cast<size_t>(j)];
      // Place gives the print column of a data column, 0 meaning that it has none; its amounts
      // then stay out of the column totals.
      if (p == 0) continue;
      const Currency m = l.Montants[j];
      // TotProd takes the product rows whatever their operation, while MtTX follows the sign; a
      // row whose operation is neither "+" nor "-" leaves MtTX unchanged.
      if (l.Type == "C") TotProd[static_cast<size_t>(p)] += m;
      if (l.Operation == "+") MtTX[static_cast<size_t>(p)] += m;
      else if (l.Operation == "-") MtTX[static_cast<size_t>(p)] -= m;
      if (!dus) continue;
      const Currency v = MontantAuTaux(m, FColonnes.Entetes[static_cast<size_t>(p)].Taux);
      Dus[l.Assistant][static_cast<size_t>(p)] = v;
      Dus[l.Assistant][0] += v;
      // The sign is the reverse of the one used for MtTX: a due that raised the expected turnover
      // has its tax taken off again. With a VAT gap of 60 and one "+" due carrying 40 of tax,
      // TotDusClt is -40 and DusClt comes to 20.
      if (l.Operation == "+") TotDusClt[static_cast<size_t>(p)] -= v;
      else if (l.Operation == "-") TotDusClt[static_cast<size_t>(p)] += v;
    }
  }
  for (int p = 1; p <= NbImpr; ++p) {
    const size_t k = static_cast<size_t>(p);
    const TCodeTauxTVA& e = FColonnes.Entetes[k];
    // The declared turnover is found by code and rate together. With an empty code or no match FCA
    // stays at zero, and the whole expected turnover of that column shows as a gap.
    const int32_t i = e.Code.empty() ? -1 : IndiceTauxTVA(e.Code, r.CodesTVA, e.Taux);
    if (i >= 1) FCA[k] = r.Declare[i];
    TotalCA[k] = MtTX[k];
    TotalTVA[k] = MontantAuTaux(MtTX[k], e.Taux);
    // Expected minus declared, so a positive gap means that less was declared than the accounts
    // give. The VAT gap is worked out on this difference, not by subtracting the two VAT amounts.
    EcartCA[k] = MtTX[k] - FCA[k];
    TVADecl[k] = MontantAuTaux(FCA[k], e.Taux);
    EcartTVA[k] = MontantAuTaux(EcartCA[k], e.Taux);
    DusClt[k] = EcartTVA[k] + TotDusClt[k];
  }
  // Slot 0 of these six arrays becomes the sum of print columns 1 to 12, shown in the Total column
  // of their lines.
  for (TColonnes* c : {&TotalCA, &TotalTVA, &EcartCA, &TVADecl, &EcartTVA, &DusClt}) {
    (*c)[0] = Currency();
    for (int p = 1; p <= NbImpr; ++p) (*c)[0] += (*c)[static_cast<size_t>(p)];
  }
  // On debits the balances and EcartDus stay at zero; the child band that shows them is not
  // printed then.
  if (!encaissement) return;
  // The balances of the tab, under the print column of their data column.
  for (int j = 1; j <= NbColonnesRapprochementTVA; ++j) {
    const int p = FColonnes.Place[static_cast<size_t>(j)];
    if (p == 0 || r.SoldeTVA[j] == Currency()) continue;
    SoldeTVA[static_cast<size_t>(p)] = r.SoldeTVA[j];
    SoldeImprime[static_cast<size_t>(p)] = true;
  }
  // The total balance is the frame's own figure, not a sum of the print columns, because balances
  // without a print column were skipped above.
  SoldeTVA[0] = r.TotalSoldeTVA;
  for (int p = 1; p <= NbImpr; ++p) EcartDus[static_cast<size_t>(p)] = DusClt[static_cast<size_t>(p)] - SoldeTVA[static_cast<size_t>(p)];
  EcartDus[0] = DusClt[0] - SoldeTVA[0];
}

// Builds the bands once, before any data exists. What depends on the data is therefore given as
// lambdas, run at print time, or as captions set in BeforePrint.
void TFormRapprochementTVA::Construire() {
  TQuickRep& r = QuickRepRappTVA;
  r.Name = "QuickRepRappTVA";
  r.Page.Orientation = TQROrientation::poLandscape;
  // Puts the cursor back before the first row, so the same rows can be printed more than once, for
  // instance previewed and then printed.
  r.BeforePrint = [this](TQuickRep& Q) {
    FIndex = -1;
    FDernierType.clear();
    const std::string titre = FTypeEdition == TNatureTVA::ntEncaissement ? "TVA collectée sur les encaissements" : "TVA collectée sur les débits";
    Q.ReportTitle = titre;
    FTitre->Caption = titre;
    FCabinet->Caption = RaisonSocialeCabinet();
    FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    FPeriode->Caption = LibellePeriodeTraitement();
    Calculer();
  };
  // Moves first, then tests: from -1 the first call lands on row 0. After the last row FIndex
  // equals the number of rows and the printing ends.
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FIndex;
    Encore = static_cast<size_t>(FIndex) < FLignes.size();
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 34;
  FDossier = &LibelleEditionTVA(entete, "QRLabelNomDossier", 0, 2, 140, taGauche, false);
  FPeriode = &LibelleEditionTVA(entete, "QRLabelDateDos", 140, 2, 137, taDroite, false);
  FTitre = &LibelleEditionTVA(entete, "QRLabelTitre", 0, 10, 277, taCentre, true);
  // BeforePrint writes the caption through this pointer, so the footer call below has to set it.
  FCabinet = nullptr;
  LibelleEditionTVA(entete, "QRLabelTotal", 70, 20, 20, taDroite, true).Caption = "Total";
  LibelleEditionTVA(entete, "QRLabelRepartition", GaucheColonnesRappro, 16, 80, taGauche, true).Caption = "Répartition";
  for (int p = 1; p <= NbImpr; ++p) {
    ExpressionEditionTVA(entete, "QRLabelCode" + std::to_string(p), Gauche(p), 22, LargeurColonneRappro, taDroite, true).Expression = [this, p] {
      return FColonnes.Entetes[static_cast<size_t>(p)].Code;
    };
    ExpressionEditionTVA(entete, "QRLabelTx" + std::to_string(p), Gauche(p), 27, LargeurColonneRappro, taDroite, false).Expression = [this, p] {
      return FColonnes.TitresTaux[static_cast<size_t>(p)];
    };
  }
  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  PiedEditionTVA(pied, FCabinet);

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupType");
  groupe.Height = 7;
  groupe.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->Type; };
  ExpressionEditionTVA(groupe, "QRLabelType", 0, 1, 120, taGauche, true).Expression = [this] {
    const TLigne* l = Courante();
    if (l == nullptr) return std::string();
    if (l->Type == "C") return std::string("Produits (classe 7)");
    if (l->Type == "D") return std::string("Corrections début d'exercice HT");
    if (l->Type == "F") return std::string("Corrections fin d'exercice HT");
    return std::string("Corrections diverses");
  };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  ExpressionEditionTVA(detail, "QRLabelLibelle", 0, 0, 70, taGauche, false).Expression = [this] {
    const TLigne* l = Courante();
    if (l == nullptr) return std::string();
    if (!l->Compte.empty()) return l->Compte + " - " + l->Libelle;
    // A row without an account is a correction: its sign stands before its label, and "#J" has a
    // fixed label in place of the stored one.
    return l->Operation + " " + (l->Assistant == "#J" ? std::string("Dettes frs autoliquidées") : l->Libelle);
  };
  // Adds the data columns, not the print columns, so an amount whose column has no print place
  // still counts in the row's total.
  ExpressionEditionTVA(detail, "QRExprSommeN", 70, 0, 20, taDroite, false).Expression = [this] {
    const TLigne* l = Courante();
    Currency t;
    if (l != nullptr)
      for (int i = 1; i <= NbColonnesRapprochementTVA; ++i) t += l->Montants[i];
    return KELFormater::Nombre(t, ktcMonnetaire);
  };
  for (int p = 1; p <= NbImpr; ++p)
    ExpressionEditionTVA(detail, "QRLabelMonMt" + std::to_string(p), Gauche(p), 0, LargeurColonneRappro, taDroite, false).Expression = [this, p] {
      const TLigne* l = Courante();
      if (l == nullptr) return std::string();
      // Place runs from data column to print column, so it is searched backwards here; a print
      // column that no data column uses stays blank.
      for (int j = 1; j <= NbColonnesRapprochementTVA; ++j)
        if (FColonnes.Place[static_cast<size_t>(j)] == p) return KELFormater::Nombre(l->Montants[j], ktcMonnetaire);
      return std::string();
    };

  auto& basType = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandBasType");
  basType.Height = 7;
  groupe.FooterBand = &basType;
  // The footer follows the group's last row, the next one already read: the type of the row last printed.
  detail.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    if (Imprimee && Courante() != nullptr) FDernierType = Courante()->Type;
  };
  // Only the product group gets a "Total HT" line, as TotProd adds up rows of type "C" alone.
  basType.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FDernierType == "C"; };
  LibelleEditionTVA(basType, "QRLabelTotalHT", 0, 1, 70, taGauche, true).Caption = "Total HT";
  ExpressionEditionTVA(basType, "QRLabelMonTotalProd", 70, 1, 20, taDroite, true).Expression = [this] {
    Currency t;
    for (int p = 1; p <= NbImpr; ++p) t += TotProd[static_cast<size_t>(p)];
    return KELFormater::Nombre(t, ktcMonnetaire);
  };
  for (int p = 1; p <= NbImpr; ++p)
    ExpressionEditionTVA(basType, "QRLabelTotProd" + std::to_string(p), Gauche(p), 1, LargeurColonneRappro, taDroite, true).Expression =
        [this, p] { return Montant(p, TotProd); };

  // Lays out one line per entry, 5 apart from a top of 1, then fits the band: six entries give a
  // height of 32, nine give 47. The values come as functions because the arrays are filled later,
  // by Calculer; they are captured by copy since the list is gone once the call returns.
  const auto lignes = [&](TQRCustomBand& Bande, const std::vector<std::tuple<std::string, std::string, std::function<const TColonnes&()>>>& L) {
    double haut = 1;
    for (const auto& [nom, libelle, valeurs] : L) {
      LibelleEditionTVA(Bande, "QRLabel" + nom, 0, haut, 70, taGauche, true).Caption = libelle;
      ExpressionEditionTVA(Bande, "QRLabelMonTot" + nom, 70, haut, 20, taDroite, true).Expression = [valeurs] {
        return KELFormater::Nombre(valeurs()[0], ktcMonnetaire);
      };
      for (int p = 1; p <= NbImpr; ++p)
        ExpressionEditionTVA(Bande, "QRLabelMon" + nom + std::to_string(p), Gauche(p), haut, LargeurColonneRappro, taDroite, false).Expression =
            [this, p, valeurs] { return Montant(p, valeurs()); };
      haut += 5;
    }
    Bande.Height = haut + 1;
  };
  auto& basEtat = r.AjouterBande(TQRBandType::rbSummary, "QRBandBasEtat");
  lignes(basEtat, {{"TX", "Total CA HT", [this]() -> const TColonnes& { return TotalCA; }},
                   {"CA", "CA HT (déclaration)", [this]() -> const TColonnes& { return FCA; }},
                   {"EcartCA", "Ecart CA HT", [this]() -> const TColonnes& { return EcartCA; }},
                   {"TVADecl", "TVA (déclaration)", [this]() -> const TColonnes& { return TVADecl; }},
                   {"EcartTVA", "Ecart TVA", [this]() -> const TColonnes& { return EcartTVA; }},
                   {"TVA", "Soit total TVA", [this]() -> const TColonnes& { return TotalTVA; }}});
  auto& enfant = r.AjouterEnfant(basEtat, "ChildBand");
  enfant.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FTypeEdition == TNatureTVA::ntEncaissement; };
  // Looks the due up at print time, Dus being rebuilt at each printing. A code with no row gives a
  // line of zeros, and find, unlike the index operator, adds no entry to the map.
  const auto du = [this](const char* Code) {
    return [this, Code]() -> const TColonnes& {
      static const TColonnes vide{};
      const auto d = Dus.find(Code);
      return d == Dus.end() ? vide : d->second;
    };
  };
  lignes(enfant, {{"CreClt", "+ Créances clients", du("#A")},
                  {"AvClt", "- Avances clients", du("#B")},
                  {"CreDout", "+ Créances douteuses", du("RCDO")},
                  {"EffRec", "+ Effet à recevoir", du("RFAR")},
                  {"EffEsc", "+ Effets escpt. non échus", du("#C")},
                  {"DettesFrsAutoLiquid", "+ Dettes frs autoliquidées", du("#J")},
                  {"DusClt", "Total (écart TVA + Dus)", [this]() -> const TColonnes& { return DusClt; }},
                  {"SoldeTVAColl", "Solde TVA collectée", [this]() -> const TColonnes& { return SoldeTVA; }},
                  {"EcartDusClt", "Ecart", [this]() -> const TColonnes& { return EcartDus; }}});
}

// ---- As a registered edition ----------------------------------------------------------------------------------------

TIQRRapprochementTVADebit::~TIQRRapprochementTVADebit() { FFiches.DetruireFiches(); }

// CreerFiche must come first, as it supplies the form in FEdition. diNeant loads the rows without
// a preview, the report being reached through QuickRep.
void TIQRRapprochementTVADebit::Preparer() {
  FFiches.CreerFiche(FEdition);
  FLignes = FEdition->LancerEdition(diNeant, Nature(), false);
}

// FEdition is cleared once the form is destroyed, so that a later QuickRep throws instead of using
// a form that is gone.
void TIQRRapprochementTVADebit::Liberer() {
  TIQRTVA::Liberer();
  FFiches.DetruireFiches();
  FEdition = nullptr;
}

TQuickRep& TIQRRapprochementTVADebit::QuickRep() const {
  if (FEdition == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FEdition->Rapport();
}

}  // namespace kel
