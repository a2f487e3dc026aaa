// The asset tables of the non-commercial profits return (see Etat2035.h).
#include "assets/editions/Etat2035.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/DetailCessions.h"
#include "assets/editions/OutilsEditions.h"
#include "assets/engine/CalculImmo.h"
#include "booklet/FichierDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "reports/U_QuickRep.h"

#include <cctype>
#include <cmath>
#include <set>
#include <vector>
#include <filesystem>
#include <functional>

namespace kel {

namespace {

constexpr double TaillePolice2035 = 7;
constexpr double Largeur2035 = 277;

}  // namespace

// Tries one year, then the year before it. For an end on 31/12/2023 Annee becomes 2024; without a
// folder 2024 it goes back to 2023, which is returned if that folder exists. When neither exists
// the result is 0 but Annee keeps 2023, so a caller must test the result and not Annee.
int32_t MillesimeEdition2035(TDateTime FinEx, const std::string& RepEtat, int32_t& Annee) {
  int a = 0, m = 0, j = 0;
  DecodeDate(FinEx, a, m, j);
  Annee = a;
  // Both sides are floored, so a time of day on 30 December does not push the year on.
  if (std::floor(FinEx) > std::floor(EncodeDate(a, 12, 30))) ++Annee;
  std::error_code ec;
  if (std::filesystem::is_directory(std::filesystem::path(RepEtat) / std::to_string(Annee), ec)) return Annee;
  --Annee;
  return std::filesystem::is_directory(std::filesystem::path(RepEtat) / std::to_string(Annee), ec) ? Annee : 0;
}

// To be kept in step with LigneDetail2035 and TransfererTotaux2035, which tell apart only "AGR",
// "SCM" and the rest: "BNA" and "NOT" have their own template but share the line layout of the
// last case.
std::string NomEtatDetail2035(const std::string& PlanReference) {
  if (PlanReference == "AGR") return "2139BIS_DET1-1";
  if (PlanReference == "BNA") return "A2035SUITE_DET1-1";
  if (PlanReference == "NOT") return "N2035SUITE_DET1-1";
  if (PlanReference == "SCM") return "20362_DET1-1";
  return "2035SUITE_DET1-1";
}

// Label and date are fields 1 and 2, so the amounts start at field 3. For "AGR" fields 3 to 8 are
// the amount with TVA, the TVA, the amount without it, the rate, AmpraGlobal and the first
// Dotation. "SCM" has just fields 3 to 6. Otherwise field 5 holds the mode instead of the amount
// without TVA. TransfererTotaux2035 reads by these numbers.
std::string LigneDetail2035(const std::string& PlanReference, const std::string& Libelle, TDateTime DateAcquisition,
                            const std::string& ModeEco, const TEnregImmo& Eco) {
  const auto n = [](Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); };
  const std::string dotation = CurrToStr(Eco.Dotation.Count() > 0 ? Eco.Dotation.LMontants(0) : Currency());
  const std::string mode = Trim(ModeEco);
  std::string champs;
  if (PlanReference == "AGR") {
    champs = n(Eco.BaseOrigine + Eco.MtTVA) + ";" + n(Eco.MtTVA) + ";" + n(Eco.BaseOrigine) + ";" + n(Eco.Taux) + ";" +
             n(Eco.AmpraGlobal) + ";" + dotation;
  } else if (PlanReference == "SCM") {
    champs = n(Eco.BaseOrigine) + ";" + n(Eco.AmpraGlobal) + ";" + n(Eco.Taux) + ";" + dotation;
  } else {
    // Mode "N" leaves the field empty, "M" is written as "E", and any other mode goes out as it
    // stands, its blanks removed below.
    champs = n(Eco.BaseOrigine + Eco.MtTVA) + ";" + n(Eco.MtTVA) + ";" + (mode == "N" ? "" : mode == "M" ? "E" : ModeEco) + ";" +
             n(Eco.Taux) + ";" + n(Eco.AmpraGlobal) + ";" + dotation;
  }
  std::string libelle = Libelle;
  for (char& c : libelle)
    if (c == ';') c = ' ';
  // Blanks are taken out of the amounts but stay in the label. The loop above has already replaced
  // each ";" of the label, which would have shifted the fields after it.
  return libelle + ";" + KELFormater::Date(DateAcquisition) + ";" + KELChaine::RetirerEspaces(champs);
}

// The file is summed, then the form's codes are cleared, then the totals are written. This order
// matters: the codes written are among those cleared, and an exception while reading leaves the
// old values alone.
void TransfererTotaux2035(const std::string& Chemin, const std::string& PlanReference) {
  const bool agr = PlanReference == "AGR", scm = PlanReference == "SCM";
  // A to E by the line layout of the regime (fields counted from 1).
  const std::vector<std::pair<int, int>> champs =
      scm ? std::vector<std::pair<int, int>>{{0, 3}, {1, 4}, {2, 6}}
          : std::vector<std::pair<int, int>>{{0, 3}, {1, 4}, {2, agr ? 5 : 0}, {3, 7}, {4, 8}};
  Currency t[5];
  const TFichierDetail f = LireFichierDetail(Chemin);
  for (size_t l = 1; l < f.Lignes.size(); ++l) {
    const std::vector<std::string> v = ChampsDetail(f.Lignes[l]);
    for (const auto& [total, champ] : champs) {
      Currency m;
      // The test champ > 0 must come first, since 0 - 1 converted to size_t would be a huge index.
      // A short line, or a field that does not read as a number, adds nothing.
      if (champ > 0 && static_cast<size_t>(champ) <= v.size() &&
          TryStrToCurr(KELChaine::RetirerEspaces(v[static_cast<size_t>(champ) - 1]), m))
        t[total] += m;
    }
  }
  const auto debutePar = [](const std::string& Code, const std::string& Debut) { return Code.compare(0, Debut.size(), Debut) == 0; };
  if (agr) {
    ViderValeursExtra([](const std::string& C) {
      // The length is tested first because C[4] and C[5] are read directly. S39D51 matches; S39D05
      // does not, as its fifth character must be 1 to 9.
      return C.size() == 6 && C.compare(0, 4, "S39D") == 0 && C[4] >= '1' && C[4] <= '9' && std::isdigit(static_cast<unsigned char>(C[5]));
    });
    ViderValeursExtra([](const std::string& C) { return C == "SR39D5" || C == "SR39D7" || C == "SR39D8"; }, true);
    EcrireValeurExtra("S39D51", Currency(), "Cf. état 2139Bis-Détail cadre D");
    EcrireValeurExtra("S39D53", t[0]), EcrireValeurExtra("S39D54", t[1]), EcrireValeurExtra("S39D55", t[2]);
    EcrireValeurExtra("S39D57", t[3]), EcrireValeurExtra("S39D58", t[4]);
  } else if (scm) {
    std::set<std::string> codes;
    for (int i = 1; i <= 12; ++i)
      for (int j = 1; j <= 8; ++j) codes.insert("S3622" + std::to_string(i) + std::to_string(j));
    ViderValeursExtra([&codes](const std::string& C) { return codes.count(C) != 0; });
    EcrireValeurExtra("S362271", Currency(), "Cf. état 2036 cadre II");
    EcrireValeurExtra("S362273", t[0]), EcrireValeurExtra("S362274", t[1]), EcrireValeurExtra("S362276", t[2]);
  } else {
    std::vector<std::string> debuts;
    for (int n = 1; n <= 6; ++n) debuts.push_back("S35AI" + std::to_string(n));
    for (const char* zone : {"AJ", "AK", "AL"})
      for (int n = 1; n <= 9; ++n) debuts.push_back(std::string("S35") + zone + std::to_string(n));
    // Codes are matched by their beginning here, not whole: S35AJ5 takes S35AJ53 and any longer
    // code that starts the same way. A code shorter than the beginning simply does not match.
    ViderValeursExtra([&](const std::string& C) {
      for (const std::string& d : debuts)
        if (debutePar(C, d)) return true;
      return false;
    });
    static const std::set<std::string> libellesVides = {"S35AM18", "35AI83", "35AI84", "35AI85", "35AI87", "S35AI88",
                                                        "35AM18",  "S35AI83", "S35AI84", "S35AI85", "S35AI87", "35AI88"};
    ViderValeursExtra([](const std::string& C) { return libellesVides.count(C) != 0; }, true);
    EcrireValeurExtra("S35AJ51", Currency(), "Cf. état 2035 Suite-Détail cadre I");
    EcrireValeurExtra("S35AJ53", t[0]), EcrireValeurExtra("S35AJ54", t[1]);
    EcrireValeurExtra("S35AJ57", t[3]), EcrireValeurExtra("S35AJ58", t[4]);
  }
}

TFichierDetailEnCours PreparerFichierDetail2035(const std::string& Millesime) {
  return PreparerFichierModele(NomEtatDetail2035(PlanReferenceDossier()), Millesime);
}

TEtat2035::TEtat2035(bool Fiscal) : FFiscal(Fiscal), FRapport(std::make_unique<TQuickRep>()) {
  FTable.SetName("TableImmobilisation");
  Construire();
}

TEtat2035::~TEtat2035() = default;

// The filter is off while the table is reloaded, and comes back on once FSelection and the handler
// that reads it are both set. The index puts the assets of one account next to each other, which
// the group header needs to print each account as a single group.
void TEtat2035::Filtrer(const TSelectionListeImmos& S) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS ORDER BY IM_NPCI, IM_NUM");
  FTable.SetFiltered(false);
  FTable.LoadFromDataSet(*q, mtcpoStructure);
  FSelection = S;
  FSelection.Previsionnelles = false;
  FSelection.Origine = -2;
  if (FSelection.DateDeb == 0) FSelection.DateDeb = EncodeDate(1900, 1, 1);
  if (FSelection.DateFin == 0) FSelection.DateFin = EncodeDate(3000, 12, 31);
  FTable.SetOnFilterRecord([this](TMemTable& D, bool& Accepter) {
    const TField& o = D.FieldByName("IM_INTIT_ORIG_INT");
    // A null origin counts as 0, so the asset is not rejected by the two tests on origin below.
    const int origine = o.IsNull() ? 0 : o.AsInteger();
    Accepter = origine != 3 && origine != 7 && RetenirImmoListe(D, FSelection, FFiscal ? "IM_FIS_DATE" : "IM_ECO_DATE");
  });
  FTable.SetFiltered(true);
  FTable.SetIndexFieldNames("IM_NPCI;IM_NUM");
  FTable.First();
}

// Works without a print: it walks the table itself and lets LireLigne build each line, as the
// detail band does in a print. The object must have been built with Fiscal at true, since
// LireLigne otherwise leaves FLigneEDI empty and the file would hold just its header. The template
// is checked first, before the table is reloaded.
void TEtat2035::RecupererImmos(const std::string& Millesime, TDateTime Arrete,
                               const std::function<void(const std::string&)>& Progression) {
  TFichierDetailEnCours detail = PreparerFichierDetail2035(Millesime);
  FNomFichierEDI = detail.Chemin;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS ORDER BY IM_NPCI, IM_NUM");
  FTable.SetFiltered(false);
  FTable.LoadFromDataSet(*q, mtcpoStructure);
  FTable.SetIndexFieldNames("IM_NPCI;IM_NUM");
  FDateRev = Arrete;
  // LireLigne fills FLigneEDI only while this flag, which prints also read, is true. The former
  // value is put back whether the loop ends or throws, and before the file is written, so a failed
  // write cannot leave it changed.
  const bool option = GenererInfosEDITDFC;
  GenererInfosEDITDFC = true;
  // The file is written whole once every line is known: a failure on an asset keeps the previous file.
  try {
    for (FTable.First(); !FTable.Eof(); FTable.Next()) {
      if (Progression) Progression("Immobilisations N° \"" + FTable.FieldByName("IM_NUM").AsString() + "\"...");
      bool imprimer = false;
      LireLigne(imprimer);
      if (!Trim(FLigneEDI).empty()) detail.Fichier.Lignes.push_back(FLigneEDI);
    }
  } catch (...) {
    GenererInfosEDITDFC = option;
    throw;
  }
  GenererInfosEDITDFC = option;
  EcrireFichierDetailEnCours(detail);
}

void TRecupImmosDetail::Executer() {
  const size_t p = Param.find(';');
  const std::string millesime = Trim(Param.substr(0, p));
  TDateTime arrete = 0;
  if (p == std::string::npos || !TryStrToDate(Trim(Param.substr(p + 1)), arrete))
    throw EGestion(Format("La date de la récupération des immobilisations \"%s\" est incorrecte !",
                          p == std::string::npos ? std::string() : Param.substr(p + 1)));
  TAttente attente;
  attente.SetTitre("Patientez...");
  attente.SurTraitement = [&](TAttente* Sender) {
    TEtat2035 etat(true);
    etat.RecupererImmos(millesime, arrete, [Sender](const std::string& T) {
      if (Sender != nullptr) Sender->SetTexte(T);
    });
  };
  attente.Executer();
}

// To be called once per asset: it adds to FSsTot and FTot as it goes, so a second call on the same
// row would count it twice. FLigne and FLigneEDI are emptied first, so a rejected asset keeps
// nothing of the one before.
void TEtat2035::LireLigne(bool& Imprimer) {
  TMemTable& t = FTable;
  FLigne = {};
  FLigneEDI.clear();
  Imprimer = false;
  // The date is compared below by whole days: an asset dated 31/12 at 15:00 is still kept for a
  // revision date of 31/12.
  const TField& d = t.FieldByName("IM_DATE");
  // Without a revision date nothing is acquired by it.
  if (t.FieldByName("IM_PREV").AsBoolean() || FDateRev == 0 || d.IsNull() || std::floor(d.AsDateTime()) > std::floor(FDateRev)) return;
  TCalculImmo calcul(t.FieldByName("IM_NUM").AsString(), FDateRev, MonnaieDossier(), false, 1, true, false, false, 40);
  calcul.SetDataSet(&t);
  calcul.Executer();
  const TEnregImmo& e = FFiscal ? calcul.ImmoFiscal() : calcul.ImmoEco();
  FLigne.MtTVA = e.MtTVA;
  FLigne.HorsTVA = e.BaseOrigine;
  FLigne.AvecTVA = e.BaseOrigine + e.MtTVA;
  FLigne.Ampra = e.AmpraGlobal;
  FLigne.Amort = e.Dotation.Count() > 0 ? e.Dotation.LMontants(0) : Currency();
  for (TMontants2035* m : {&FSsTot, &FTot})
    m->AvecTVA += FLigne.AvecTVA, m->MtTVA += FLigne.MtTVA, m->HorsTVA += FLigne.HorsTVA, m->Ampra += FLigne.Ampra,
        m->Amort += FLigne.Amort;
  // In the fiscal edition each asset that gets this far is printed; in the economic one, only
  // those whose fiscal mode is not blank.
  Imprimer = FFiscal || !Trim(calcul.ImmoFiscal().Mode).empty();
  // The line of the file takes the economic amounts and mode, while e holds the fiscal ones that
  // are printed.
  if (FFiscal && GenererInfosEDITDFC)
    FLigneEDI = LigneDetail2035(PlanReferenceDossier(), t.FieldByName("IM_LIB").AsString(), d.AsDateTime(),
                                t.FieldByName("IM_ECO_MODE").AsString(), calcul.ImmoEco());
}

void TEtat2035::Construire() {
  TQuickRep& r = *FRapport;
  r.Name = FFiscal ? "QuickRepImmobilisation2035Fis" : "QuickRepImmobilisation2035";
  r.ReportTitle = FFiscal ? "Immobilisations et amortissements (fiscal)" : "Immobilisations et amortissements (économique)";
  r.Page.Orientation = TQROrientation::poLandscape;
  r.Font.Nom = "Arial", r.Font.Taille = TaillePolice2035;
  r.PrintIfEmpty = false;
  r.DataSet = &FTable;
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, std::function<std::string()> F,
                       TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, L, TaillePolice2035, std::move(F), A, Style);
  };
  const auto texte = [](const char* T) { return [t = std::string(T)] { return t; }; };
  // The five amounts in their columns.
  const double xMontants[] = {120, 146, 172, 222, 248};
  // M and the member pointer are captured by value, because the functions made here are called at
  // print time, long after champs is gone. M is called again for each cell, so a total is read as
  // it stands at that moment.
  const auto montants = [&](TQRCustomBand& B, const std::string& Nom, double Y, std::function<TMontants2035()> M, uint8_t Style) {
    const Currency TMontants2035::*champs[] = {&TMontants2035::AvecTVA, &TMontants2035::MtTVA, &TMontants2035::HorsTVA,
                                               &TMontants2035::Ampra, &TMontants2035::Amort};
    for (size_t i = 0; i < 5; ++i)
      expr(B, Nom + std::to_string(i), xMontants[i], Y, 26, [M, c = champs[i]] { return MontantListeImmos(M().*c); }, taDroite, Style);
  };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 30;
  expr(e, "QRLabelDossier", 0, 0, 150, LibelleDossierEdition);
  TQRExpr& titre = expr(e, "QRLabelTitre", 0, 5, Largeur2035, [this] { return FRapport->ReportTitle; }, taCentre, fsGras);
  titre.Font.Taille = 12;
  expr(e, "QRLabelPeriode", 0, 12, 150, [this] {
    return "Du " + KELFormater::Date(DebutExercice()) + " au " + KELFormater::Date(FDateRev);
  });
  expr(e, "QRLabelMonnaie", 170, 12, 107, LibelleMonnaieEdition, taDroite);
  expr(e, "QRLabelNum", 0, 22, 18, texte("N° immo"), taGauche, fsGras);
  expr(e, "QRLabelNature", 18, 22, 76, texte("Nature de l'immobilisation"), taGauche, fsGras);
  expr(e, "QRLabelDate", 94, 20, 26, texte("Date acq. ou mise en service"), taGauche, fsGras).WordWrap = true;
  const char* titres[] = {"Prix T.V.A. comprise", "Montant T.V.A.", "Valeur hors T.V.A."};
  for (size_t i = 0; i < 3; ++i) expr(e, "QRLabelMontant" + std::to_string(i), xMontants[i], 22, 26, texte(titres[i]), taDroite, fsGras);
  expr(e, "QRLabelMode", 198, 22, 24, texte("Mode / Taux "), taCentre, fsGras);
  expr(e, "QRLabelAmort", 222, 18, 52, texte("Amortissements"), taCentre, fsGras);
  expr(e, "QRLabelAnt", 222, 22, 26, texte("Antérieurs"), taDroite, fsGras);
  expr(e, "QRLabelActuel", 248, 22, 26, texte("Actuel"), taDroite, fsGras);

  // What LireLigne accumulates is reset here, because the same report can be printed again:
  // without this a total of 1000 would read 2000 the second time. FDateRev is also set here,
  // before the page header shows it and LireLigne compares with it.
  r.BeforePrint = [this](TQuickRep&) {
    FDateRev = DateRevision();
    FCptCode.clear();
    FGroupeOuvert = false;
    FSsTot = FTot = {};
    if (FFiscal) {
      FDetail.reset();
      if (GenererInfosEDITDFC) {
        FDetail = std::make_unique<TFichierDetailEnCours>(PreparerFichierDetail2035(Millesime));
        FNomFichierEDI = FDetail->Chemin;
      } else if (!FNomFichierEDI.empty()) {
        std::error_code ec;
        std::filesystem::remove(FNomFichierEDI, ec);
      }
    }
    if (FTable.Active()) FTable.First();
  };

  auto& compte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  compte.Height = 5;
  compte.ReprintOnNewPage = true;
  compte.Expression = [this] { return FTable.Active() && !FTable.IsEmpty() ? FTable.FieldByName("IM_NPCI").AsString() : std::string(); };
  expr(compte, "QRExprCompte", 0, 1, Largeur2035, [this] { return FEntete; }, taGauche, fsGras);
  compte.BeforePrint = [this](TQRCustomBand&, bool&) {
    const std::string cpt = FTable.FieldByName("IM_NPCI").AsString();
    // The header comes back on a new page for the same account, and the subtotal must then go on
    // instead of restarting. FGroupeOuvert is needed because FCptCode starts empty: a first
    // account with an empty code would pass for a continuation.
    const bool suite = FGroupeOuvert && cpt == FCptCode;
    if (!suite) FCptCode = cpt, FSsTot = {};
    FGroupeOuvert = true;
    FEntete = "Compte n° " + cpt + " " + LibelleCompteImmoEdition(cpt) +
              (suite ? "  (Suite)" : "");
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4;
  d.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { LireLigne(Imprimer); };
  // The line is added here and not in LireLigne, which RecupererImmos also uses with a file of its
  // own. FDetail is null when the print makes no file.
  d.AfterPrint = [this](TQRCustomBand&, bool) {
    if (FDetail && !Trim(FLigneEDI).empty()) FDetail->Fichier.Lignes.push_back(FLigneEDI);
  };
  expr(d, "QRExprNum", 0, 0.5, 18, [this] { return FTable.FieldByName("IM_NUM").AsString(); });
  expr(d, "QRExprLib", 18, 0.5, 76, [this] { return FTable.FieldByName("IM_LIB").AsString(); });
  expr(d, "QRExprDate", 94, 0.5, 26, [this] { return DateChampListeImmos(FTable, "IM_DATE"); });
  montants(d, "QRExprLigne", 0.5, [this] { return FLigne; }, 0);
  expr(d, "QRExprMode", 198, 0.5, 24, [this] {
    const char* p = FFiscal ? "FIS" : "ECO";
    const std::string taux = std::string("IM_") + p + "_TAUX";
    return Trim(FTable.FieldByName(std::string("IM_") + p + "_MODE").AsString()) + " / " +
           (FTable.FieldByName(taux).IsNull() ? std::string()
                                              : KELFormater::Nombre(MontantChampListeImmos(FTable, taux.c_str()), ktcMonnetaire));
  }, taCentre);

  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSousTotal");
  compte.FooterBand = &pied;
  pied.Height = 5;
  expr(pied, "QRLabelSsTot", 18, 1, 76, texte(FFiscal ? "Sous-total " : "Sous-total"), taGauche, fsGras);
  montants(pied, "QRExprSsTot", 1, [this] { return FSsTot; }, fsGras);
  TQRChildBand& sep = r.AjouterEnfant(pied, "ChildBandSeparateur");
  sep.Height = 3;

  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  resume.Height = 6;
  expr(resume, "QRLabelTot", 18, 1, 76, texte(FFiscal ? "Total " : "Total"), taGauche, fsGras);
  montants(resume, "QRExprTot", 1, [this] { return FTot; }, fsGras);
  resume.AfterPrint = [this](TQRCustomBand&, bool) {
    // Past this test FDetail is moved into a local, so it is empty afterwards even if the write
    // fails. Such a failure also leaves this function before the totals are transferred.
    if (!FDetail) return;
    // The file is written whole once every asset is in it: a print stopped before keeps the previous file.
    const std::unique_ptr<TFichierDetailEnCours> detail = std::move(FDetail);
    EcrireFichierDetailEnCours(*detail);
    // Only a file this print has just written is carried: without it the zones would be blanked from a stale or
    // deleted file.
    if (GenererInfosEDITDFC && TrfTot2035Suite && !FNomFichierEDI.empty()) TransfererTotaux2035(FNomFichierEDI, PlanReferenceDossier());
  };
  AjouterPiedPageEdition(r, "QRBandPied", TaillePolice2035, Largeur2035);
}

}  // namespace kel
