// The account-to-account transfers list (see ListeVirementsPaP.h).
#include "assets/editions/ListeVirementsPaP.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Prints the transfers statement from an in-memory copy of the asset register. RafraichirKbm loads
// the rows and Filtrer narrows them, both ahead of the print; Construire, run by the constructor,
// only lays out bands whose closures read the options, the table and FLigne while printing. The
// group header opens the sub-total, LireLigne fills FLigne and adds to FSsTot for a detail row,
// and the group footer pours FSsTot into FTot for the summary band. The options and the selection
// are referenced, not copied, so the caller must keep both alive.
constexpr double TaillePoliceVirements = 6.5;

// The column a break groups on.
const char* ChampRuptureVirements(int Rupture) {
  // The index, the group expression and the header all take their column from here, so the sort
  // order and the breaks cannot disagree. Any value but 1, 2 or 3 groups by account of origin.
  switch (Rupture) {
    case 1: return "IM_NUM";
    case 2: return "IM_REG";
    case 3: return "IM_SEC";
    default: return "IM_CPT_VIR";
  }
}

}  // namespace

// The current row as finished texts: amounts are already converted, signed and formatted, so the
// bands only copy them.
struct TListeVirementsPaP::TLigne {
  std::string Premier, Lib, Origine, Destination, Npci, Devise, Date, Qte, ValEnt, Ampra, Vnc, Notes;
};

// Construire comes last because its closures capture this and the report's DataSet points at
// FTable. A change made to Options after construction shows in the next print.
TListeVirementsPaP::TListeVirementsPaP(const TOptionsVirementsPaP& Options)
    : FOptions(Options), FRapport(std::make_unique<TQuickRep>()), FLigne(std::make_unique<TLigne>()) {
  FTable.SetName("TableImmobilisation");
  Construire();
}

// Defined here, where TLigne and TQuickRep are complete types, as the unique_ptr members need to
// destroy them.
TListeVirementsPaP::~TListeVirementsPaP() = default;

void TListeVirementsPaP::RafraichirKbm() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS ORDER BY IM_NUM");
  FTable.LoadFromDataSet(*q, mtcpoStructure);
  FTable.First();
}

// Keeps the address of S, which is read again each time the filter judges a row; S must outlive
// the filter, and a temporary would leave it dangling.
void TListeVirementsPaP::Filtrer(const TSelectionListeImmos& S) {
  FSelection = &S;
  FTable.SetOnFilterRecord([this](TMemTable& D, bool& Accepter) {
    // An account of origin made only of spaces counts as no transfer, so such an asset is left out
    // whatever the selection says.
    Accepter = !Trim(D.FieldByName("IM_CPT_VIR").AsString()).empty() && (FSelection == nullptr || RetenirImmoListe(D, *FSelection));
  });
  // Switched off, then on, so that the rows are judged anew when a filter was already standing.
  FTable.SetFiltered(false);
  FTable.SetFiltered(true);
  FTable.First();
}

// With lines as entered, the label must name the currency of the sums, which can differ from that
// of the lines: a dossier in 'F' gives "Sous-total (en Francs) ", any other letter "(en Euros) ".
std::string TListeVirementsPaP::LibelleMontants(bool Total) const {
  const std::string base = Total ? "Total " : "Sous-total ";
  if (!FOptions.TellesQueSaisies) return base;
  return base + (MonnaieDossier() == 'F' ? "(en Francs) " : "(en Euros) ");
}

// Besides filling FLigne, this adds the row to the sub-total, so it must run once per printed row;
// a second call would count the asset twice.
void TListeVirementsPaP::LireLigne() {
  TMemTable& t = FTable;
  TLigne& l = *FLigne;
  const int signe = t.FieldByName("IM_NEG").AsBoolean() ? -1 : 1;
  const std::string lettre = Trim(t.FieldByName("IM_MONNAIE").AsString());
  const char dossier = MonnaieDossier();
  // A row without a currency letter is taken as already in the dossier's currency. A row in 'F' in
  // a dossier in 'E' is converted; one in 'E' is not.
  const bool autre = !lettre.empty() && lettre[0] != dossier;
  const auto converti = [&](Currency C) { return autre ? ConvertirFrancEuro(dossier, C, 0) : C; };
  // The option affects only the printed text. The sign of a negative asset is applied last, after
  // any conversion.
  const auto imprime = [&](Currency C) { return MontantListeImmos(OpposeListeImmos(FOptions.TellesQueSaisies ? C : converti(C), signe)); };
  l.Premier = t.FieldByName(FOptions.Rupture == 1 ? "IM_NPCI" : "IM_NUM").AsString();
  l.Lib = t.FieldByName("IM_LIB").AsString();
  l.Origine = t.FieldByName("IM_CPT_VIR").AsString();
  l.Destination = l.Npci = t.FieldByName("IM_NPCI").AsString();
  l.Devise = lettre;
  l.Date = DateChampListeImmos(t, "IM_DATE");
  l.Qte = NombreListeImmos(t.FieldByName("IM_QTE").AsFloat());
  const Currency val = MontantChampListeImmos(t, "IM_VAL"), ampra = MontantChampListeImmos(t, "IM_FIS_AMPRA");
  // Net value is the fiscal base less depreciation practised and the impairment part: 1000.00 -
  // 300.00 - 50.00 gives 650.00, printed as -650.00 for a negative asset. Null columns count as 0.
  const Currency vnc = MontantChampListeImmos(t, "IM_FIS_BASE") - ampra - MontantChampListeImmos(t, "IM_AMPRA_DEPREC_FIS");
  l.ValEnt = imprime(val), l.Ampra = imprime(ampra), l.Vnc = imprime(vnc);
  // The sums are in the dossier's currency whatever the option.
  FSsTot.ValEnt += OpposeListeImmos(converti(val), signe);
  FSsTot.Ampra += OpposeListeImmos(converti(ampra), signe);
  FSsTot.Vnc += OpposeListeImmos(converti(vnc), signe);
  // Trimmed so that a memo of blanks becomes empty and its band is not printed.
  l.Notes = Trim(KELMemo::Formater(t.FieldByName("IM_NOTES").AsString()));
}

void TListeVirementsPaP::Construire() {
  TQuickRep& r = *FRapport;
  r.Name = "QuickRepListeVirementsPaP";
  r.ReportTitle = "Etat des virements de postes à postes";
  r.Page.Orientation = TQROrientation::poPortrait;
  r.Font.Nom = "Arial", r.Font.Taille = TaillePoliceVirements;
  r.PrintIfEmpty = false;
  r.DataSet = &FTable;
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, std::function<std::string()> F,
                       TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, L, TaillePoliceVirements, std::move(F), A, Style);
  };
  // Copies the literal into the closure, which is called long after this method has returned.
  const auto texte = [](const char* T) { return [t = std::string(T)] { return t; }; };
  // Tested at print time, not now: the break can change between prints without the bands being
  // rebuilt. Only these two breaks need the extra account column.
  const auto parCode = [this] { return FOptions.Rupture == 2 || FOptions.Rupture == 3; };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 28;
  expr(e, "QRLabelDossier", 0, 0, 120, LibelleDossierEdition);
  FTitre = &e.Ajouter<TQRLabel>("QRLabelTitre");
  FTitre->Left = 0, FTitre->Top = 5, FTitre->Width = 190, FTitre->Height = 6, FTitre->Alignment = taCentre;
  FTitre->Font.Taille = 12, FTitre->Font.Style = fsGras;
  expr(e, "QRLabelPeriode", 0, 12, 120, [this] { return FPeriode; });
  expr(e, "QRLabelMonnaie", 120, 12, 70, [this] {
    return FOptions.TellesQueSaisies ? std::string() : LibelleMonnaieEdition();
  }, taDroite);
  expr(e, "QRLabelPremier", 0, 18, 20, [this] { return std::string(FOptions.Rupture == 1 ? "N° PC Immo." : "N° Immo."); }, taGauche, fsGras);
  const struct {
    const char* T;
    double X, Y, L;
    TAlignementTexte A;
  } titres[] = {{"Intitulé", 20, 18, 80, taGauche},          {"Compte d'origine", 100, 18, 40, taGauche},
                {"Compte de destination", 140, 18, 50, taGauche}, {"Devise", 24, 21.5, 10, taGauche},
                {"Date Acquis.", 34, 21.5, 18, taGauche},     {"Quantité", 52, 21.5, 16, taDroite},
                {"Val. Entrée", 100, 21.5, 30, taDroite},     {"Amort. Prati.", 130, 21.5, 30, taDroite},
                {"V.N.C.", 160, 21.5, 30, taDroite}};
  int n = 0;
  for (const auto& c : titres) expr(e, "QRLabelColonne" + std::to_string(n++), c.X, c.Y, c.L, texte(c.T), c.A, fsGras);
  expr(e, "QRLabelNpci", 0, 21.5, 24, [parCode] { return parCode() ? std::string("N° PCImmo.") : std::string(); }, taGauche, fsGras);

  // Resets what the previous print left, since the same report object can print again; without it
  // the grand total would go on from the old one.
  r.BeforePrint = [this](TQuickRep&) {
    FTitre->Caption = FOptions.Titre;
    FCptCode.clear();
    FGroupeOuvert = false;
    FSsTot = {}, FTot = {};
    FPeriode = FOptions.ToutesDates ? "Du " + KELFormater::Date(DebutExercice()) + " au " + KELFormater::Date(FinExercice())
                                    : "Du " + FOptions.DateDebut + " au " + FOptions.DateFin;
    if (!FTable.Active()) return;
    // One value, one group: the rows by the break's value, then by number.
    const std::string champ = ChampRuptureVirements(FOptions.Rupture);
    // Rows of one group must be adjacent, or a value would open several groups. By section the
    // index is "IM_SEC;IM_NUM"; by asset, "IM_NUM" alone avoids naming the column twice.
    FTable.SetIndexFieldNames(champ == std::string("IM_NUM") ? champ : champ + std::string(";IM_NUM"));
    FTable.First();
  };

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRupture");
  groupe.Height = 5;
  groupe.ReprintOnNewPage = true;
  groupe.Expression = [this] {
    return FTable.Active() && !FTable.IsEmpty() ? FTable.FieldByName(ChampRuptureVirements(FOptions.Rupture)).AsString() : std::string();
  };
  expr(groupe, "QRExprRupture", 0, 1, 190, [this] { return FEntete; }, taGauche, fsGras);
  groupe.BeforePrint = [this](TQRCustomBand&, bool&) {
    const std::string cle = FTable.FieldByName(ChampRuptureVirements(FOptions.Rupture)).AsString();
    // A header reprinted on a new page meets the same key and must keep the sums: a group at
    // 400.00 before the page break goes on from 400.00. FGroupeOuvert tells this from the first
    // header of a print, when FCptCode is merely empty.
    const bool suite = FOptions.Rupture != 1 && FGroupeOuvert && cle == FCptCode;
    if (!suite) FCptCode = cle, FSsTot = {};
    FGroupeOuvert = true;
    TDataModuleBDDImmo& m = DataModuleBDDImmo();
    // Looks the key up for itself first, because ChercherLibelleEdition returns an empty text both
    // for a missing row and for an empty label; only the missing row must stop the print.
    const auto libelle = [&cle](TMemTable& T, const char* Cle, const char* Champ) {
      // The grouping or section a transferred asset names must exist.
      const Variant trouve = T.Active() ? T.Lookup(Cle, {Variant(cle)}, Cle) : Variant();
      if (trouve.EstNull() || trouve.EstNonAssigne()) throw EGestion("Clé introuvable");
      return ChercherLibelleEdition(T, Cle, cle, Champ);
    };
    switch (FOptions.Rupture) {
      case 1: FEntete = "Immobilisation  n° " + cle; break;
      case 2: FEntete = "Regroupement n° " + cle + " " + libelle(*m.TableREGROUPEMENT_IMMO(), "CODE_REG", "LIB_REG"); break;
      case 3: FEntete = "Section n° " + cle + " " + libelle(*m.TableSECTION(), "CODE_SEC", "LIB_SEC"); break;
      default:
        FEntete = "Compte n° " + cle + " " + LibelleCompteImmoEdition(cle);
        break;
    }
    if (suite) FEntete += "  (Suite)";
  };

  const auto l = [this]() -> const TLigne& { return *FLigne; };
  const auto champ = [l](std::string TLigne::*C) { return [l, C] { return l().*C; }; };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 7.5;
  // Runs before the band's expressions and the notes band below read FLigne, so they all show the
  // same row.
  d.BeforePrint = [this](TQRCustomBand&, bool&) { LireLigne(); };
  expr(d, "QRExprPremier", 0, 0.5, 20, champ(&TLigne::Premier));
  expr(d, "QRExprLib", 20, 0.5, 80, champ(&TLigne::Lib));
  expr(d, "QRExprOrigine", 100, 0.5, 40, champ(&TLigne::Origine));
  expr(d, "QRExprDestination", 140, 0.5, 50, champ(&TLigne::Destination));
  expr(d, "QRExprNpci", 0, 4, 24, [l, parCode] { return parCode() ? l().Npci : std::string(); });
  expr(d, "QRExprDevise", 24, 4, 10, champ(&TLigne::Devise));
  expr(d, "QRExprDate", 34, 4, 18, champ(&TLigne::Date));
  expr(d, "QRExprQte", 52, 4, 16, champ(&TLigne::Qte), taDroite);
  expr(d, "QRExprValEnt", 100, 4, 30, champ(&TLigne::ValEnt), taDroite);
  expr(d, "QRExprAmpra", 130, 4, 30, champ(&TLigne::Ampra), taDroite);
  expr(d, "QRExprVnc", 160, 4, 30, champ(&TLigne::Vnc), taDroite);
  TQRChildBand& notes = r.AjouterEnfant(d, "ChildBandNotes");
  notes.Height = 4;
  // The notes band follows its detail row and is skipped, taking no height, unless the option is
  // set and the asset has a note.
  notes.BeforePrint = [this, l](TQRCustomBand&, bool& Imprimer) { Imprimer = FOptions.Notes && !l().Notes.empty(); };
  expr(notes, "QRLabelNote", 0, 0.3, 10, texte("Note"), taGauche, fsGras);
  TQRExpr& memo = expr(notes, "QRExprNotes", 12, 0.3, 178, champ(&TLigne::Notes));
  memo.WordWrap = memo.AutoStretch = true;

  // Takes pointers to the running totals, not their values, so each footer prints the sums as they
  // stand at that moment.
  const auto sommes = [&](TQRCustomBand& B, const std::string& Nom, bool Total) {
    B.Height = 5;
    const TTotauxVirementsPaP* t = Total ? &FTot : &FSsTot;
    expr(B, Nom + "Libelle", 0, 1, 90, [this, Total] { return LibelleMontants(Total); }, taGauche, fsGras);
    expr(B, Nom + "ValEnt", 100, 1, 30, [t] { return MontantListeImmos(t->ValEnt); }, taDroite, fsGras);
    expr(B, Nom + "Ampra", 130, 1, 30, [t] { return MontantListeImmos(t->Ampra); }, taDroite, fsGras);
    expr(B, Nom + "Vnc", 160, 1, 30, [t] { return MontantListeImmos(t->Vnc); }, taDroite, fsGras);
  };
  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSousTotal");
  groupe.FooterBand = &pied;
  sommes(pied, "QRExprSsTot", false);
  // The sub-total must reach FTot here, before the next group's header clears it: groups of 100.00
  // and 250.00 leave 350.00 for the summary band.
  pied.BeforePrint = [this](TQRCustomBand&, bool&) {
    FTot.ValEnt += FSsTot.ValEnt, FTot.Ampra += FSsTot.Ampra, FTot.Vnc += FSsTot.Vnc;
  };
  TQRChildBand& separateur = r.AjouterEnfant(pied, "ChildBandSeparateur");
  separateur.Height = 3;
  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  sommes(resume, "QRExprTot", true);
  AjouterPiedPageEdition(r, "QRBandPied", TaillePoliceVirements, 190);
}

}  // namespace kel
