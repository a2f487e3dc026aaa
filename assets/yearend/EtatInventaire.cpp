// The fixed-asset inventory print (see EtatInventaire.h).
#include "assets/yearend/EtatInventaire.h"

#include <cmath>
#include <map>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "assets/engine/CalculImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

constexpr double HauteurLigne = 3.4;

std::string Montant(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Used for the asset lines, where a nil amount is left blank; the sums use Montant instead.
std::string MontantSansZero(Currency C) { return KELFormater::Nombre(C, ktcMonnetaireSansZero); }
std::string Date(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }
// Turns a quantity into a Currency so that it can sit as the sixth value beside the five amounts
// and be summed with them.
Currency Quantite(double Q) { return Currency::DepuisDouble(Q); }

struct TIndexInventaire {
  // Champs lists the sort fields in order: the break's field first, then the sub-total's, with
  // IM_NUM last to give a fixed order within a group.
  const char *Nom, *Champs;
};
// The names are those IndexInventaire returns; a name returned there but absent here would have no
// index to select. RUPT_REG and RUPT_REG_NPCI sort alike, as do RUPT_SEC and RUPT_SEC_NPCI.
constexpr TIndexInventaire IndexInventaires[] = {
    {"RUPT_PC_IMMO", "IM_NPCI;IM_NUM"},
    {"RUPT_PC_IMMO_SEC", "IM_NPCI;IM_SEC;IM_NUM"},
    {"RUPT_PC_IMMO_REG", "IM_NPCI;IM_REG;IM_NUM"},
    {"PrimaryKey", "IM_NUM"},
    {"RUPT_STRUCT", "IM_STRUCT;IM_STRUCT_TYPE;IM_NUM"},
    {"RUPT_REG", "IM_REG;IM_NPCI;IM_NUM"},
    {"RUPT_REG_SEC", "IM_REG;IM_SEC;IM_NPCI;IM_NUM"},
    {"RUPT_REG_NPCI", "IM_REG;IM_NPCI;IM_NUM"},
    {"RUPT_SEC", "IM_SEC;IM_NPCI;IM_NUM"},
    {"RUPT_SEC_REG", "IM_SEC;IM_REG;IM_NPCI;IM_NUM"},
    {"RUPT_SEC_NPCI", "IM_SEC;IM_NPCI;IM_NUM"},
    {"RUPT_DATE", "IM_NPCI;IM_DATE;IM_NUM"},
};

// The break's field, in the order of TRuptureInventaire; the number and date-of-entry breaks make one group
// per asset.
constexpr const char* ChampsRupture[] = {"IM_NPCI", "IM_NUM", "IM_STRUCT", "IM_REG", "IM_SEC", "IM_NUM"};

// A column: x and width in the portrait layout (millimetres); the landscape layout widens them.
struct TColonne {
  // X is the left edge and L the width.
  double X, L;
};
// These values index Colonnes, so a column added or moved must change in both places.
enum : size_t { cPremiere, cDesignation, cDate, cMarque, cValeur, cAmortDebut, cDotation, cAmortFin, cVNC, cDuree, cQte };
// The columns touch except for 1.5 mm after the net value, which ends at 163 while the duration
// starts at 164.5: a right-aligned amount would otherwise run into a left-aligned text. The last
// one ends at 179.5 + 10.5 = 190, the full portrait width.
constexpr TColonne Colonnes[] = {{0, 15},   {15, 39},  {54, 14},  {68, 6},   {74, 18}, {92, 18},
                                 {110, 17}, {127, 18}, {145, 18}, {164.5, 15}, {179.5, 10.5}};

}  // namespace

// Falls back to no sub-total instead of failing, so a choice left over from another break does no
// harm: a structure break with a section sub-total becomes a structure break alone.
TSousTotalInventaire SousTotalInventairePermis(TRuptureInventaire R, TSousTotalInventaire S) {
  return SousTotalInventaireOuvert(R, S) ? S : siAucun;
}

// Only the account, grouping and section breaks accept a sub-total, and not one on their own
// field, which would repeat the group. Having no sub-total is accepted with every break.
bool SousTotalInventaireOuvert(TRuptureInventaire R, TSousTotalInventaire S) {
  if (S == siAucun) return true;
  switch (R) {
    case riCompte: return S != siCompte;
    case riRegroupement: return S != siRegroupement;
    case riSection: return S != siSection;
    default: return false;
  }
}

// The rows must arrive sorted by the break and then by the sub-total, or the report would open the
// same group several times. The sub-total is filtered first: a section break with a section
// sub-total gives "RUPT_SEC".
std::string IndexInventaire(TRuptureInventaire R, TSousTotalInventaire S) {
  S = SousTotalInventairePermis(R, S);
  switch (R) {
    case riCompte: return S == siSection ? "RUPT_PC_IMMO_SEC" : S == siRegroupement ? "RUPT_PC_IMMO_REG" : "RUPT_PC_IMMO";
    case riNumero: return "PrimaryKey";
    case riStructure: return "RUPT_STRUCT";
    case riRegroupement: return S == siSection ? "RUPT_REG_SEC" : S == siCompte ? "RUPT_REG_NPCI" : "RUPT_REG";
    case riSection: return S == siRegroupement ? "RUPT_SEC_REG" : S == siCompte ? "RUPT_SEC_NPCI" : "RUPT_SEC";
    case riDateEntree: return "RUPT_DATE";
  }
  return "PrimaryKey";
}

// Indexed by the sub-total's value, in the same order as the captions of the internal footer; the
// empty text stands for no sub-total.
std::string ChampSousTotalInventaire(TSousTotalInventaire S) {
  static const char* const c[] = {"", "IM_SEC", "IM_REG", "IM_NPCI"};
  return c[S];
}

// The break picks the sentence and the closing date replaces %s, an absent date leaving it empty.
std::string TitreInventaire(TRuptureInventaire R, TDateTime DateArrete) {
  static const char* const t[] = {"Inventaire par plan comptable (au %s)", "Inventaire par numéro immo. (au %s)",
                                  "Inventaire par structure (au %s)",      "Inventaire par code regroupement (au %s)",
                                  "Inventaire par code section (au %s)",   "Inventaire par date d'entrée (au %s)"};
  return Format(t[R], Date(DateArrete));
}

// Fills Table in three steps: the assets chosen by SQL, the removal of those with nothing left at
// the closing date, then the sort for the print. Returns the number of assets that remain.
int32_t ChargerSelectionInventaire(const TSelectionInventaire& S, const std::string& NomIndex, TMemTable& Table) {
  // The caller may pass the same table again, so the rows of an earlier selection go first, even
  // when the function then leaves early.
  if (Table.Active()) Table.EmptyTable();
  if (DataModuleBDDImmo().NBImmo() == 0) return 0;
  std::string conditions;
  std::vector<std::pair<std::string, std::string>> textes;
  std::vector<std::pair<std::string, int32_t>> entiers;
  // The first condition opens the WHERE and later ones are joined by AND.
  const auto et = [&conditions](const std::string& C) { conditions += (conditions.empty() ? " WHERE " : " AND ") + C; };
  // Writes the date as SQL text and, as a side effect, queues its three parts for binding: "ARR"
  // with 31/12/2023 queues ARRA = 2023, ARRM = 12 and ARRJ = 31.
  const auto date = [&entiers](const std::string& Nom, TDateTime D) {
    int32_t a = 0, m = 0, j = 0;
    DecodeDate(D, a, m, j);
    entiers.insert(entiers.end(), {{Nom + "A", a}, {Nom + "M", m}, {Nom + "J", j}});
    return "DATESERIAL(:" + Nom + "A, :" + Nom + "M, :" + Nom + "J)";
  };
  // Either branch adds a condition, so a WHERE exists before the range conditions are appended.
  // The two date calls of the second branch may run in either order, because their values are
  // bound by name.
  if (S.ToutesDates)
    et("IM_DATE <= " + date("ARR", S.DateArrete));
  else
    et("(IM_DATE >= " + date("ACQD", S.AcquisitionDeb) + " AND IM_DATE <= " + date("ACQF", S.AcquisitionFin) + ")");
  conditions += ConditionsPlagesImmo(S, textes);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS" + conditions + " ORDER BY IM_NUM", false);
  for (const auto& [nom, valeur] : textes) q->ParamByName(nom).SetAsString(valeur);
  for (const auto& [nom, valeur] : entiers) q->ParamByName(nom).SetAsInteger(valeur);
  q->Open();
  // The index is dropped for the load and the deletions below, and the requested one is selected
  // once the rows are final.
  Table.SetIndexName("");
  Table.LoadFromDataSet(*q, mtcpoStructure);
  // A table used before may already have these indexes, so only missing ones are added.
  for (const TIndexInventaire& i : IndexInventaires)
    if (Table.IndexDefs().IndexOf(i.Nom) < 0) Table.AddIndex(i.Nom, i.Champs, TIndexOptions{}, "");

  // What the disposals dated up to the closing date, or undated, took of each asset.
  std::map<std::string, double> cedees;
  std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, CE_DEJ_CED, CE_DATE FROM CESSION");
  const TDateTime arrete = std::floor(S.DateArrete);
  for (c->First(); !c->Eof(); c->Next()) {
    const TField& d = c->FieldByName("CE_DATE");
    // An undated disposal counts, and so does one on the closing day itself, whatever its time; a
    // later one is ignored, since the asset was still held in full at that date.
    if (!d.IsNull() && std::floor(d.AsDateTime()) > arrete) continue;
    // Several disposals of one asset add up: 1 then 2 units make 3.
    cedees[c->FieldByName("IM_NUM").AsString()] += c->FieldByName("CE_DEJ_CED").AsFloat();
  }
  // There is no step forward after a deletion, since the next row takes the deleted one's place
  // and a call to Next would skip it.
  for (Table.First(); !Table.Eof();) {
    // An asset without disposals gets 0 from the map. With 3 units and disposals of 1 and 2,
    // nothing is left and the row goes; an asset whose quantity is 0 goes too.
    const double reste = Table.FieldByName("IM_QTE").AsFloat() - cedees[Table.FieldByName("IM_NUM").AsString()];
    // The tolerance absorbs rounding in doubles: 0.3 less the sum of 0.1 and 0.2 is not exactly 0.
    if (std::fabs(reste) < 1e-9)
      Table.Delete();
    else
      Table.Next();
  }
  Table.SetIndexName(NomIndex);
  Table.First();
  return Table.RecordCount();
}

// ---- The print -------------------------------------------------------------------------------------------------

struct TEtatInventaire::TLigne {
  // The texts of the asset being printed: Detail fills them and the closures of the detail bands
  // read them.
  std::string Premiere, Seconde, Designation, Fournisseur, DateAcq, Note;
  // [fiscal, economic]: the five amounts shown and the duration.
  std::array<std::array<std::string, 5>, 2> Montants;
  std::array<std::string, 2> Duree, Qte;
};

// FLigne must exist before Construire runs, since the closures made there keep a reference to it.
// The orientation is fixed here, because it sets the positions of the columns.
TEtatInventaire::TEtatInventaire(const TOptionsInventaire& Options, bool Paysage)
    : FOptions(Options), FPaysage(Paysage), FRapport(std::make_unique<TQuickRep>()), FLigne(std::make_unique<TLigne>()) {
  Construire();
}

// Defined after TLigne is complete, as the unique_ptr needs the full type to delete it.
TEtatInventaire::~TEtatInventaire() = default;

// The report walks this table while the headers and Detail read its current row, so both must be
// given the same one, and it must stay alive during the print.
void TEtatInventaire::SetTable(TMemTable* Table) {
  FTable = Table;
  FRapport->DataSet = Table;
}

// Gives an empty text when there is no table, when it is closed or when it lacks the field, so
// group expressions can be evaluated without checks of their own.
std::string TEtatInventaire::Champ(const std::string& Nom) const {
  if (FTable == nullptr || !FTable->Active() || FTable->FindField(Nom) == nullptr) return {};
  return FTable->FieldByName(Nom).AsString();
}

// Lays out the bands once. Positions are fixed here, while the options and sums are read by
// closures at print time.
void TEtatInventaire::Construire() {
  TQuickRep& r = *FRapport;
  r.Name = FPaysage ? "QuickRepInventairePaysage" : "QuickRepInventaire";
  r.Page.Orientation = FPaysage ? TQROrientation::poLandscape : TQROrientation::poPortrait;
  r.Font.Nom = "Arial", r.Font.Taille = 6;
  r.PrintIfEmpty = false;
  r.BeforePrint = [this](TQuickRep&) { Debut(); };
  // Landscape stretches every position and width by 277 / 190, about 1.46: the entry value column
  // moves from 74 to about 107.9 mm.
  const double k = FPaysage ? 277.0 / 190.0 : 1.0;
  const auto x = [k](size_t c) { return Colonnes[c].X * k; };
  const auto l = [k](size_t c) { return Colonnes[c].L * k; };
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double L,
                       std::function<std::string()> F, TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, L, 6, std::move(F), A, Style);
  };
  const double largeur = 190 * k;

  // Page header.
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 26;
  expr(e, "QRLabelDossier", 0, 0, 120, [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); });
  // Kept as a pointer because the caption depends on the break and is set by Debut at each print.
  FTitrePage = &e.Ajouter<TQRLabel>("QRLabelTitre");
  FTitrePage->Left = 0, FTitrePage->Top = 5, FTitrePage->Width = largeur, FTitrePage->Height = 6;
  FTitrePage->Alignment = taCentre, FTitrePage->Font.Taille = 12, FTitrePage->Font.Style = fsGras;
  expr(e, "QRLabelPeriode", 0, 12, 120,
       [this] { return "Du " + Date(DebutExercice()) + " au " + Date(FOptions.DateArrete); });
  expr(e, "QRLabelMonnaie", largeur - 70, 12, 70,
       [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); },
       taDroite);
  // Under these two breaks the first column shows the asset number and a second line shows its
  // account, unless an account sub-total already gives it.
  const auto deuxColonnes = [this] { return FOptions.Rupture == riRegroupement || FOptions.Rupture == riSection; };
  expr(e, "QRLabelPremiere", x(cPremiere), 18, l(cPremiere), [this] {
    return FOptions.Rupture == riNumero || FOptions.Rupture == riDateEntree ? "N° PC Immo." : "N° Immo.";
  }, taGauche, fsGras);
  expr(e, "QRLabelSeconde", x(cPremiere), 21.4, l(cPremiere), [this, deuxColonnes] {
    return deuxColonnes() && FOptions.SousTotal != siCompte ? "N° PCImmo." : "";
  }, taGauche, fsGras);
  const struct {
    size_t C;
    const char *Nom, *Titre;
    TAlignementTexte A;
  } titres[] = {{cDesignation, "Designation", "Désignation", taGauche}, {cDate, "DateAcq", "Date Acquis.", taGauche},
                {cValeur, "Valeur", "Valeur entrée", taDroite},     {cAmortDebut, "AmortDebut", "Amort. début", taDroite},
                {cDotation, "Dotation", "Dotation", taDroite},      {cAmortFin, "AmortFin", "Amort. fin", taDroite},
                {cVNC, "VNC", "VNC", taDroite},                      {cDuree, "Duree", "Durée", taGauche}};
  for (const auto& t : titres) {
    // Copied into the closure, which outlives both the loop variable and the array.
    const std::string titre = t.Titre;
    expr(e, std::string("QRLabel") + t.Nom, x(t.C), 18, l(t.C), [titre] { return titre; }, t.A, fsGras);
  }
  expr(e, "QRLabelQte", x(cQte), 18, l(cQte), [this] { return FPaysage ? "Qté restante" : "Qté rest."; }, taDroite, fsGras);
  expr(e, "QRLabelFournisseur", x(cDesignation), 21.4, l(cDesignation), [] { return std::string("Fournisseur"); },
       taGauche, fsGras);
  expr(e, "QRLabelVisa", x(cValeur), 21.4, largeur - x(cValeur), [this] {
    return FOptions.TypeNote == tnNotesImmo ? "Visa et notes d'immobilisation" : "Visa et annotations d'inventaire";
  }, taGauche, fsGras);

  // The break's group, printed again with "(Suite)" at the top of a page its group goes on to.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRupture");
  groupe.Height = 5;
  groupe.ReprintOnNewPage = true;
  // The group changes with this value, so it must be the leading field of the index chosen for the
  // break; the date-of-entry break is the exception, grouping by asset number.
  groupe.Expression = [this] { return Champ(ChampsRupture[FOptions.Rupture]); };
  expr(groupe, "QRLabelRupture", 0, 1, largeur, [this] { return FLibelleGroupe; }, taGauche, fsGras).Font.Taille = 7;
  groupe.BeforePrint = [this, &groupe](TQRCustomBand&, bool&) { Groupe(groupe); };
  auto& interne = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupInterne");
  interne.Height = 4.5;
  interne.ReprintOnNewPage = true;
  // Without a sub-total the expression is constant, so it causes no break of its own.
  interne.Expression = [this] {
    return FOptions.SousTotal == siAucun ? std::string() : Champ(ChampSousTotalInventaire(FOptions.SousTotal));
  };
  expr(interne, "QRLabelInterne", 4, 0.8, largeur - 4, [this] { return FLibelleInterne; }, taGauche, fsGras);
  interne.BeforePrint = [this, &interne](TQRCustomBand&, bool& Imprimer) { GroupeInterne(interne, Imprimer); };

  // The fiscal line, its economic line, the note.
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 2 * HauteurLigne + 0.4;
  d.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Detail(Imprimer); };
  // The closures hold a reference to this one object, so Detail must assign new contents to it and
  // not replace it by another.
  TLigne& li = *FLigne;
  expr(d, "QRExprPremiere", x(cPremiere), 0.2, l(cPremiere), [&li] { return li.Premiere; });
  expr(d, "QRExprSeconde", x(cPremiere), 0.2 + HauteurLigne, l(cPremiere), [&li] { return li.Seconde; });
  expr(d, "QRExprDesignation", x(cDesignation), 0.2, l(cDesignation), [&li] { return li.Designation; });
  expr(d, "QRExprFournisseur", x(cDesignation), 0.2 + HauteurLigne, l(cDesignation), [&li] { return li.Fournisseur; });
  expr(d, "QRExprDateAcq", x(cDate), 0.2, l(cDate), [&li] { return li.DateAcq; });
  // Writes one plan's cells, 0 for fiscal and 1 for economic. The suffix "Eco" keeps the names of
  // the two sets distinct.
  const auto plan = [&, this](TQRCustomBand& B, int P, double Y) {
    const std::string s = P == 0 ? "" : "Eco";
    expr(B, "QRExprMarque" + s, x(cMarque), Y, l(cMarque),
         [this, P] { return FOptions.FiscalEco ? std::string(P == 0 ? "Fis " : "Eco") : std::string(); });
    const size_t cols[] = {cValeur, cAmortDebut, cDotation, cAmortFin, cVNC};
    for (size_t i = 0; i < 5; ++i)
      expr(B, "QRExprMontant" + std::to_string(i) + s, x(cols[i]), Y, l(cols[i]),
           [&li, P, i] { return li.Montants[P][i]; }, taDroite);
    expr(B, "QRExprDuree" + s, x(cDuree), Y, l(cDuree), [&li, P] { return li.Duree[P]; });
    expr(B, "QRExprQte" + s, x(cQte), Y, l(cQte), [&li, P] { return li.Qte[P]; }, taDroite);
  };
  plan(d, 0, 0.2);
  TQRChildBand& eco = r.AjouterEnfant(d, "ChildBandEco");
  eco.Height = HauteurLigne + 0.4;
  plan(eco, 1, 0.2);
  // The economic band is always built and is hidden at print time when both plans are not
  // requested.
  eco.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FOptions.FiscalEco; };
  TQRChildBand& note = r.AjouterEnfant(eco, "ChildBandNote");
  note.Height = HauteurLigne + 0.4;
  TQRExpr& texte = expr(note, "QRExprNote", x(cValeur), 0.2, largeur - x(cValeur), [&li] { return li.Note; });
  // A long note wraps and makes its band grow instead of being cut at the right edge.
  texte.WordWrap = texte.AutoStretch = true;
  note.BeforePrint = [&li](TQRCustomBand&, bool& Imprimer) { Imprimer = !Trim(li.Note).empty(); };

  // The sums: the fiscal band, then the economic one with "Fiscal et économique".
  const auto sommes = [&, this](TQRCustomBand& B, const std::string& S, std::array<TSix, 2>& T, int P,
                                std::function<std::string()> Titre, bool AvecQte) {
    // Shared by the sub-total, group and general bands. T is kept by reference, so the cells read
    // the sums as they stand when the band prints.
    B.Height = HauteurLigne + 1;
    // The title goes on the fiscal band alone, which is why the economic calls can pass an empty
    // function: it is never called.
    if (P == 0) expr(B, "QRExprTitre" + S, x(cPremiere), 0.5, x(cMarque), std::move(Titre), taGauche, fsGras);
    expr(B, "QRExprMarque" + S, x(cMarque), 0.5, l(cMarque),
         [this, P] { return FOptions.FiscalEco ? std::string(P == 0 ? "Fis " : "Eco") : std::string(); }, taGauche, fsGras);
    const size_t cols[] = {cValeur, cAmortDebut, cDotation, cAmortFin, cVNC};
    for (size_t i = 0; i < 5; ++i)
      expr(B, "QRExpr" + S + std::to_string(i), x(cols[i]), 0.5, l(cols[i]), [&T, P, i] { return Montant(T[P][i]); },
           taDroite, fsGras);
    // The general total is built without quantities, and the others show them only when the option
    // to add them up is on.
    if (AvecQte)
      expr(B, "QRExprQte" + S, x(cQte), 0.5, l(cQte),
           [this, &T, P] { return FOptions.CumulQuantites ? Montant(T[P][5]) : std::string(); }, taDroite, fsGras);
  };
  const auto continuation = [this](TQRChildBand& B) {
    B.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FOptions.FiscalEco; };
  };
  auto& piedInterne = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedInterne");
  interne.FooterBand = &piedInterne;
  sommes(piedInterne, "Interne", FSsTotInt, 0, [this] {
    static const char* const t[] = {"Sous-total", "Sous-total sec.", "Sous-total reg.", "Sous-total cpt"};
    return std::string(t[FOptions.SousTotal]);
  }, true);
  piedInterne.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FOptions.SousTotal != siAucun; };
  TQRChildBand& piedInterneEco = r.AjouterEnfant(piedInterne, "ChildBandInterneEco");
  sommes(piedInterneEco, "InterneEco", FSsTotInt, 1, {}, true);
  piedInterneEco.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    // Both conditions are needed here: the economic sub-total depends on the plans requested and
    // on there being a sub-total at all.
    Imprimer = FOptions.FiscalEco && FOptions.SousTotal != siAucun;
  };
  TQRChildBand& separation = r.AjouterEnfant(piedInterneEco, "ChildBandSeparation");
  separation.Height = 1.5;
  separation.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FOptions.SousTotal != siAucun; };
  // Whether printed or not, the internal sums and key start again after the footer.
  piedInterne.AfterPrint = [this](TQRCustomBand&, bool) {
    FSsTotInt = {};
    // Clearing the key matters when the same code follows in the next group: section A under one
    // account, then section A under another, must open as a new sub-total and not as "(Suite)".
    FCptCodeSsTotInt.clear();
  };

  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedRupture");
  groupe.FooterBand = &pied;
  sommes(pied, "SousTotal", FSsTot, 0, [] { return std::string("Sous-total "); }, true);
  // The general total grows from the group sums at their footer, which still holds them because
  // they are reset by the next group's header. The sixth value, the quantity, is left out.
  pied.AfterPrint = [this](TQRCustomBand&, bool) {
    for (int p = 0; p < 2; ++p)
      for (size_t i = 0; i < 5; ++i) FTot[p][i] += FSsTot[p][i];
  };
  TQRChildBand& piedEco = r.AjouterEnfant(pied, "ChildBandSousTotalEco");
  sommes(piedEco, "SousTotalEco", FSsTot, 1, {}, true);
  continuation(piedEco);
  r.AjouterEnfant(piedEco, "ChildBandRupture").Height = 2;

  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  sommes(resume, "Total", FTot, 0, [] { return std::string("Total "); }, false);
  TQRChildBand& resumeEco = r.AjouterEnfant(resume, "ChildBandTotalEco");
  sommes(resumeEco, "TotalEco", FTot, 1, {}, false);
  continuation(resumeEco);

  AjouterPiedPageEdition(r, "QRBandPied", 6, FPaysage ? 277 : 190);
}

// Runs at the start of each print: a preview followed by a print would otherwise double the sums.
// The titles are set here, from the options in force at that time.
void TEtatInventaire::Debut() {
  FSsTot = FSsTotInt = FTot = {};
  FCptCode.clear(), FCptCodeSsTotInt.clear();
  static const char* const pages[] = {"Inventaire (par n° de plan comptable)", "Inventaire (par n° d'immobilisation)",
                                      "Inventaire (par structure)",            "Inventaire (par code regroupement)",
                                      "Inventaire (par code section)",         "Inventaire (par date d'entrée)"};
  FTitrePage->Caption = pages[FOptions.Rupture];
  FRapport->ReportTitle = TitreInventaire(FOptions.Rupture, FOptions.DateArrete);
  DataModuleBDDImmo().kbmMemTableCOMPTE_IMMO();
}

// Stores the new group's key, resets its sums and prepares its caption. Detail then adds the
// lines, and the footer prints the sums and carries them to the general total.
void TEtatInventaire::Groupe(const TQRGroup& Bande) {
  const std::string cle = Champ(ChampsRupture[FOptions.Rupture]);
  // Printed again at the top of a page, the header goes on with its group: its sums stay.
  const bool suite = Bande.Reimpression() || (cle == FCptCode && !FCptCode.empty());
  // A blank key never equals a remembered one, so assets with no section, for example, start a
  // group of their own with fresh sums unless the header is merely being reprinted.
  if (!suite) {
    FCptCode = cle;
    FSsTot = {};
  }
  TDataModuleBDDImmo& m = DataModuleBDDImmo();
  std::string libelle;
  switch (FOptions.Rupture) {
    case riCompte:
      libelle = "Compte n° " + cle + "  " + LibelleCompteImmoEdition(cle);
      break;
    // Both breaks group by asset number, so they share one caption; the date-of-entry break
    // differs by its sort order.
    case riNumero:
    case riDateEntree: libelle = "Immobilisation n° " + cle; break;
    case riStructure: libelle = "Structure n° " + cle; break;
    case riRegroupement:
      libelle = "Code regroupement " + cle + "  " + ChercherLibelleEdition(*m.TableREGROUPEMENT_IMMO(), "CODE_REG", cle, "LIB_REG");
      break;
    case riSection:
      libelle = "Code section " + cle + "  " + ChercherLibelleEdition(*m.TableSECTION(), "Code_SEC", cle, "LIB_SEC");
      break;
  }
  FLibelleGroupe = libelle + (suite ? "  (Suite)" : "");
}

// Works as Groupe does for the sub-total, except that it resets no sums: the internal footer has
// already cleared them.
void TEtatInventaire::GroupeInterne(const TQRGroup& Bande, bool& Imprimer) {
  if (FOptions.SousTotal == siAucun) {
    Imprimer = false;
    return;
  }
  const std::string cle = Champ(ChampSousTotalInventaire(FOptions.SousTotal));
  const bool suite = Bande.Reimpression() || (cle == FCptCodeSsTotInt && !FCptCodeSsTotInt.empty());
  // The key is kept for the header printed again on a later page, which compares it with the
  // current row to add "(Suite)".
  if (!suite) FCptCodeSsTotInt = cle;
  TDataModuleBDDImmo& m = DataModuleBDDImmo();
  std::string libelle;
  switch (FOptions.SousTotal) {
    case siSection:
      libelle = "Section n° " + cle + "  " + ChercherLibelleEdition(*m.TableSECTION(), "Code_SEC", cle, "LIB_SEC");
      break;
    case siRegroupement:
      libelle = "Regroup. n° " + cle + "  " + ChercherLibelleEdition(*m.TableREGROUPEMENT_IMMO(), "CODE_REG", cle, "LIB_REG");
      break;
    // This branch is the account sub-total, since having none has already returned above.
    default:
      libelle = "Compte n° " + cle + "  " + LibelleCompteImmoEdition(cle);
      break;
  }
  FLibelleInterne = libelle + (suite ? "  (Suite)" : "");
}

// Computes the current asset up to the closing date, fills the texts the bands show, decides
// whether the line prints and adds it to the sums.
void TEtatInventaire::Detail(bool& Imprimer) {
  if (FTable == nullptr || !FTable->Active()) {
    Imprimer = false;
    return;
  }
  TMemTable& t = *FTable;
  const std::string num = t.FieldByName("IM_NUM").AsString();
  TCalculImmo calcul(num, FOptions.DateArrete, MonnaieDossier(), false, 1, true, false, false, 40);
  // The engine is given the report's own table, so it must not be moved to another row before the
  // computation ends.
  calcul.SetDataSet(&t);
  calcul.Executer();
  // Both pointers lead into calcul and are valid only while it lives, so everything needed is
  // copied into the line's texts before returning.
  const TEnregImmo* plans[2] = {&calcul.ImmoFiscal(), &calcul.ImmoEco()};
  // A plan without a mode, or an asset wholly disposed of by the closing date, prints no line; the sums are
  // those of the lines printed, so that a total is the sum of what the page shows.
  Imprimer = !Trim(plans[0]->Mode).empty() && !CedeeTotalementPeriode(num, EncodeDate(1900, 1, 1), FOptions.DateArrete);
  TLigne& l = *FLigne;
  // Cleared first because some texts are set only under certain options; a value from the previous
  // asset would otherwise remain.
  l = TLigne();
  const bool deuxColonnes = FOptions.Rupture == riRegroupement || FOptions.Rupture == riSection;
  l.Premiere = FOptions.Rupture == riNumero || FOptions.Rupture == riDateEntree ? Champ("IM_NPCI") : num;
  if (deuxColonnes && FOptions.SousTotal != siCompte) l.Seconde = Champ("IM_NPCI");
  l.Designation = Champ("IM_LIB");
  l.Fournisseur = Champ("IM_FOUR");
  l.DateAcq = Date(t.FieldByName("IM_DATE").AsDateTime());
  l.Note = Champ(FOptions.TypeNote == tnNotesImmo ? "IM_NOTES" : "IM_ANNOTATIONS_INV");
  // With an entry value of 10 000 less 2 000 disposed, v is 8 000; depreciation of 3 500 less 500
  // gives 3 000; an allowance of 1 200 less 200 gives 1 000. The closing depreciation is then 4
  // 000 and the net value 4 000.
  for (int p = 0; p < 2; ++p) {
    const TEnregImmo& r = *plans[p];
    const Currency v = r.Valeur - r.TotValSortie;
    const Currency a = r.AmpraGlobal - r.PartAmpraDebEx;
    // With no allowance in the plan there is no entry 0 to read; the allowance is then zero and
    // the disposed part is not deducted.
    const Currency dot = r.Dotation.Count() == 0 ? Currency() : r.Dotation.LMontants(0) - r.PartSortie;
    const Currency f = a + dot;
    const TSix six = {v, a, dot, f, v - f, Quantite(r.QteRestante)};
    for (size_t i = 0; i < 5; ++i) l.Montants[p][i] = MontantSansZero(six[i]);
    l.Duree[p] = DureeEnTexte(r.Duree.EnDouble());
    l.Qte[p] = Montant(six[5]);
    // This test follows the filling of the texts and guards only the sums: a hidden asset adds
    // nothing, and the economic plan is added only when it is shown.
    if (!Imprimer || (p == 1 && !FOptions.FiscalEco)) continue;
    // Both levels receive the six values, even without a sub-total, in which case the internal
    // footer clears its sums unprinted.
    for (size_t i = 0; i < 6; ++i) FSsTot[p][i] += six[i], FSsTotInt[p][i] += six[i];
  }
}

}  // namespace kel
