// The disposals list (see ListeCessions.h).
#include "assets/editions/ListeCessions.h"

#include <functional>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Indexed by the selection's Rupture, 0 to 5; the ORDER BY list, the header titles and the footer
// titles follow the same order. Values 1 and 5 both break on the asset and differ only in the
// sort, 5 listing by IM_DATE first.
const char* const ChampsRuptureListe[] = {"IM_NPCI", "IM_NUM", "IM_STRUCT", "IM_REG", "IM_SEC", "IM_NUM"};
// Indexed by a sub-total code that has gone through SousTotalListePermis; entry 0 stands for no
// sub-total and must not reach the SQL.
const char* const ChampsSousTotalListe[] = {"", "IM_SEC", "IM_REG", "IM_NPCI"};

// Quantities, rates and amounts all go through this one monetary format, by way of Currency.
std::string NombreListe(double V) { return KELFormater::Nombre(Currency::DepuisDouble(V), ktcMonnetaire); }

// The text is a function evaluated at print time, not a string fixed when the band is built, so
// whatever it captures has to live as long as the report.
TQRExpr& TexteListe(TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, std::function<std::string()> F,
                     TAlignementTexte A = taGauche, uint8_t Style = 0) {
  return ExprEdition(B, Nom, X, Y, L, 7, std::move(F), A, Style);
}

// A key with no total counts as 0, so a footer whose group has no entry still prints a figure.
// Uses find because operator[] would insert, and cannot be called on a const map.
double TrouverListe(const std::map<std::string, double>& M, const std::string& Cle) {
  const auto it = M.find(Cle);
  return it == M.end() ? 0 : it->second;
}
double TrouverListe(const std::map<std::pair<std::string, std::string>, double>& M, const std::string& A,
               const std::string& B) {
  const auto it = M.find({A, B});
  return it == M.end() ? 0 : it->second;
}

}  // namespace

// Reduces a requested sub-total to one that makes sense under the break. Breaks by asset or
// structure take none, and a sub-total on the break's own field is dropped: (3, 2) would group
// IM_REG inside IM_REG and gives 0, while (3, 1) keeps sections inside groupings. Loading, totals
// and bands must all ask here, or the sort and the printed groups would disagree.
int32_t SousTotalListePermis(int32_t Rupture, int32_t SousTotal) {
  if (Rupture == 1 || Rupture == 2 || Rupture == 5) return 0;
  if ((Rupture == 0 && SousTotal == 3) || (Rupture == 3 && SousTotal == 2) || (Rupture == 4 && SousTotal == 1)) return 0;
  return SousTotal >= 0 && SousTotal <= 3 ? SousTotal : 0;
}

// Fills Table with one row per disposal, so an asset disposed of twice appears twice, and returns
// the row count. The rows must come out sorted by break, then sub-total, because the report opens
// a new group whenever the value changes from one row to the next.
int32_t ChargerSelectionListeCessions(const TSelectionListeCessions& S, TMemTable& Table) {
  // A range counts only when its box is unticked and both its edits are filled; else its full bounds.
  const auto borne = [](bool Tous, const std::string& Deb, const std::string& Fin) { return !Tous && !Deb.empty() && !Fin.empty(); };
  // Half a range is ignored: a start without an end brings back the full bounds for that
  // criterion.
  const bool immos = borne(S.ToutesImmos, S.ImmoDeb, S.ImmoFin), comptes = borne(S.TousComptes, S.CompteDeb, S.CompteFin),
             regs = borne(S.TousRegroupements, S.RegroupementDeb, S.RegroupementFin),
             secs = borne(S.TousSections, S.SectionDeb, S.SectionFin);
  // Same rule for the dates, 0 meaning not filled in.
  const bool dates = !S.ToutesDates && S.DateDeb > 0 && S.DateFin > 0;
  // The IS NULL tests keep rows where these columns were never set, since comparing NULL with a
  // value is not true in SQL. IM_NUM exists in both tables and needs its table name. The text ends
  // inside an open parenthesis, closed below once the optional NULL test has been added.
  std::string sql =
      "SELECT IM_NPCI, IM_LIB, CESSION.IM_NUM, IM_NEG, IM_REG, IM_SEC, IM_DATE, CE_DATE, CE_DEJ_CED, CE_VAL_VENT, "
      "CE_MON_VAL_VENT, CE_CODE_AMORT, IM_MTMINI, IM_MONNAIE, IM_QTE, IM_ECO_DUR, IM_ECO_COEFF, IM_ECO_MODE, "
      "IM_ECO_BASE, IM_ECO_DATE, IM_ECO_AMPRA, IM_FIS_DATE, IM_FIS_DUR, IM_PREV, IM_INTIT_ORIG_INT, CE_CODE, "
      "CE_CESSION, CE_MON_CESSION, IM_STRUCT, IM_STRUCT_TYPE FROM CESSION INNER JOIN IMMOBILISATIONS ON "
      "CESSION.IM_NUM = IMMOBILISATIONS.IM_NUM WHERE (IM_PREV IS NULL OR IM_PREV = FALSE) AND (IM_INTIT_ORIG_INT IS "
      "NULL OR IM_INTIT_ORIG_INT <> 3) AND (CESSION.IM_NUM >= :IMMODEB AND CESSION.IM_NUM <= :IMMOFIN) AND "
      "(IM_NPCI >= :CPTDEB AND IM_NPCI <= :CPTFIN) AND ((IM_REG >= :REGDEB AND IM_REG <= :REGFIN)";
  // The full bounds take the assets without grouping or section too.
  if (!regs) sql += " OR IM_REG IS NULL";
  sql += ") AND ((IM_SEC >= :SECDEB AND IM_SEC <= :SECFIN)";
  // Once a real section range is given, assets without a section drop out, as they do for
  // groupings.
  if (!secs) sql += " OR IM_SEC IS NULL";
  sql += ") AND CE_DATE >= DATESERIAL(:DDA, :DDM, :DDJ) AND CE_DATE <= DATESERIAL(:DFA, :DFM, :DFJ)";
  static const char* const ordres[] = {"IM_NPCI", "IMMOBILISATIONS.IM_NUM", "IM_STRUCT", "IM_REG", "IM_SEC",
                                       "IM_DATE, IM_NPCI, IMMOBILISATIONS.IM_NUM"};
  // An out-of-range break falls back to 0, the account, before it indexes the sort table.
  const int32_t rupture = S.Rupture >= 0 && S.Rupture <= 5 ? S.Rupture : 0;
  const int32_t st = SousTotalListePermis(rupture, S.SousTotal);
  sql += std::string(" ORDER BY ") + ordres[rupture];
  // The sub-total field comes straight after the break, so its rows stay together within the
  // group. Break 3 with sub-total 1 gives ORDER BY IM_REG, IM_SEC, IMMOBILISATIONS.IM_NUM,
  // CE_DATE.
  if (st != 0) sql += std::string(", ") + ChampsSousTotalListe[st];
  // Within a group, by asset and date of disposal.
  if (rupture != 1 && rupture != 5) sql += ", IMMOBILISATIONS.IM_NUM";
  sql += ", CE_DATE";
  // Created with false because the parameters have to be set before the explicit Open below; the
  // other queries here take no parameters and are read at once.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", sql, false);
  const auto texte = [&q](const char* Nom, bool Borne, const std::string& Valeur, const char* Defaut) {
    q->ParamByName(Nom).SetAsString(Borne ? Valeur : std::string(Defaut));
  };
  // The bounds are compared as text, hence default upper bounds made of high characters rather
  // than a number.
  texte("IMMODEB", immos, S.ImmoDeb, "0");
  texte("IMMOFIN", immos, S.ImmoFin, "zzzzzz");
  texte("CPTDEB", comptes, S.CompteDeb, "0");
  texte("CPTFIN", comptes, S.CompteFin, "999999999999");
  texte("REGDEB", regs, S.RegroupementDeb, "");
  texte("REGFIN", regs, S.RegroupementFin, "zzzz");
  texte("SECDEB", secs, S.SectionDeb, "");
  texte("SECFIN", secs, S.SectionFin, "zzzz");
  const auto date = [&q](const std::string& Nom, TDateTime D) { ParametrerDateEdition(*q, Nom, D); };
  // Without a complete date range the list covers the current financial year. The prefixes DD and
  // DF match the three-part DATESERIAL parameters in the SQL.
  date("DD", dates ? S.DateDeb : DebutExercice());
  date("DF", dates ? S.DateFin : FinExercice());
  q->Open();
  // The rows are copied into the memory table, as the query is destroyed on return while the
  // report goes on reading them.
  Table.LoadFromDataSet(*q, mtcpoStructure);
  Table.First();
  return Table.RecordCount();
}

// Fills the held and disposed quantities by break value and, when a sub-total applies, by pair of
// break and sub-total values. Q is emptied first, so nothing is carried over from an earlier
// print.
void ChargerQuantitesListeCessions(int32_t Rupture, int32_t SousTotal, TQuantitesListeCessions& Q) {
  Q = TQuantitesListeCessions();
  // Runs one query and hands each row to Ajouter as key, second key and value; a null Cle2 gives
  // an empty second key.
  const auto lire = [](const std::string& Sql, const char* Cle, const char* Cle2, const char* Valeur,
                       const std::function<void(const std::string&, const std::string&, double)>& Ajouter) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", Sql);
    for (; !q->Eof(); q->Next())
      Ajouter(q->FieldByName(Cle).AsString(), Cle2 ? q->FieldByName(Cle2).AsString() : std::string(),
              q->FieldByName(Valeur).AsFloat());
  };
  // Totals over the whole register, whatever the selection and the period.
  if (Rupture == 1 || Rupture == 5) {
    // Grouping by CE_CODE can return an asset several times with the same IM_QTE, so the value is
    // assigned, not added: 10 units disposed of under codes Q and V give two rows of 10, and
    // adding them would show 20.
    lire("SELECT IMMOBILISATIONS.IM_NUM AS IM_NUM, IMMOBILISATIONS.IM_QTE, Sum(CESSION.CE_DEJ_CED) AS "
         "SommeDeCE_DEJ_CED, IMMOBILISATIONS.IM_LIB, CESSION.CE_CODE FROM IMMOBILISATIONS INNER JOIN CESSION ON "
         "IMMOBILISATIONS.IM_NUM = CESSION.IM_NUM GROUP BY IMMOBILISATIONS.IM_NUM, IMMOBILISATIONS.IM_QTE, "
         "IMMOBILISATIONS.IM_LIB, CESSION.CE_CODE",
         "IM_NUM", nullptr, "IM_QTE", [&Q](const std::string& C, const std::string&, double V) { Q.Detenues[C] = V; });
    // Every disposal of the asset counts, listed or not. With 10 held, 4 disposed of in an earlier
    // year and 3 in this one, the total out is 7 and the remainder 3, though only the row of 3 may
    // be listed.
    lire("SELECT IM_NUM, Sum(CESSION.CE_DEJ_CED) AS SommeDeCE_DEJ_CED FROM CESSION GROUP BY IM_NUM", "IM_NUM", nullptr,
         "SommeDeCE_DEJ_CED", [&Q](const std::string& C, const std::string&, double V) { Q.Sorties[C] += V; });
    return;
  }
  // Both field names put into the SQL text come from the fixed arrays above, never from the
  // selection's text.
  const std::string r = ChampsRuptureListe[Rupture >= 0 && Rupture <= 5 ? Rupture : 0];
  // Held quantities are summed without joining CESSION: the join repeats an asset for each of its
  // disposals, so 10 units disposed of in two lots would count as 20. That is also why
  // SommeDeIM_QTE is not read from the joined queries.
  lire(Format("SELECT Sum(IMMOBILISATIONS.IM_QTE) AS SommeDeIM_QTE, IMMOBILISATIONS.%s FROM IMMOBILISATIONS GROUP BY "
              "IMMOBILISATIONS.%s",
              r, r),
       r.c_str(), nullptr, "SommeDeIM_QTE", [&Q](const std::string& C, const std::string&, double V) { Q.Detenues[C] += V; });
  lire(Format("SELECT Sum(CESSION.CE_DEJ_CED) AS SommeDeCE_DEJ_CED, Sum(IMMOBILISATIONS.IM_QTE) AS SommeDeIM_QTE, "
              "IMMOBILISATIONS.%s FROM IMMOBILISATIONS INNER JOIN CESSION ON IMMOBILISATIONS.IM_NUM = CESSION.IM_NUM "
              "GROUP BY IMMOBILISATIONS.%s",
              r, r),
       r.c_str(), nullptr, "SommeDeCE_DEJ_CED",
       [&Q](const std::string& C, const std::string&, double V) { Q.Sorties[C] += V; });
  const int32_t st = SousTotalListePermis(Rupture, SousTotal);
  if (st == 0) return;
  const std::string s = ChampsSousTotalListe[st];
  // Keyed by the pair, because the same section or grouping can occur under several breaks and
  // each needs its own figure.
  lire(Format("SELECT Sum(IMMOBILISATIONS.IM_QTE) AS SommeDeIM_QTE, IMMOBILISATIONS.%s, IMMOBILISATIONS.%s FROM "
              "IMMOBILISATIONS GROUP BY IMMOBILISATIONS.%s, IMMOBILISATIONS.%s",
              r, s, r, s),
       r.c_str(), s.c_str(), "SommeDeIM_QTE",
       [&Q](const std::string& A, const std::string& B, double V) { Q.DetenuesSsTot[{A, B}] += V; });
  lire(Format("SELECT Sum(CESSION.CE_DEJ_CED) AS SommeDeCE_DEJ_CED, IMMOBILISATIONS.%s, IMMOBILISATIONS.%s FROM "
              "IMMOBILISATIONS INNER JOIN CESSION ON IMMOBILISATIONS.IM_NUM = CESSION.IM_NUM GROUP BY "
              "IMMOBILISATIONS.%s, IMMOBILISATIONS.%s",
              r, s, r, s),
       r.c_str(), s.c_str(), "SommeDeCE_DEJ_CED",
       [&Q](const std::string& A, const std::string& B, double V) { Q.SortiesSsTot[{A, B}] += V; });
}

// Builds the bands only; rows arrive with Charger. The closures set up by Construire hold this and
// the address of FTable, so the object must stay in place as long as its report.
TListeCessions::TListeCessions(const TSelectionListeCessions& Selection)
    : FSelection(Selection), FRapport(std::make_unique<TQuickRep>()) {
  FTable.SetName("QueryLimitCession");
  Construire();
}

// Defined here, where TQuickRep is a complete type, as its unique_ptr needs in order to delete it.
TListeCessions::~TListeCessions() = default;

int32_t TListeCessions::Charger() { return ChargerSelectionListeCessions(FSelection, FTable); }

// Reads the table's current row, so the result changes as the report advances. Rupture indexes the
// array directly and must be 0 to 5 here. The const_cast is only there to call FieldByName from a
// const method.
std::string TListeCessions::ValeurRupture() const {
  return const_cast<TMemTable&>(FTable).FieldByName(ChampsRuptureListe[FSelection.Rupture]).AsString();
}

std::string TListeCessions::ValeurSousTotal() const {
  const int32_t st = SousTotalListePermis(FSelection.Rupture, FSelection.SousTotal);
  return st == 0 ? std::string() : const_cast<TMemTable&>(FTable).FieldByName(ChampsSousTotalListe[st]).AsString();
}

// Lays out the report once. Every variable text is a closure read at print time, so the bands
// follow the selection and the current row without being rebuilt.
void TListeCessions::Construire() {
  TQuickRep& r = *FRapport;
  PreparerRapportPaysageEdition(r, "QuickRepCession", "Liste des sorties", 7, FTable);
  // Totals are read again at each print, so they follow the database and the selection's current
  // break and sub-total.
  r.BeforePrint = [this](TQuickRep&) {
    ChargerQuantitesListeCessions(FSelection.Rupture, FSelection.SousTotal, FQuantites);
    FLibellesImmos.clear();
    // A structure is identified by the number of an asset and takes that asset's label. The asset
    // may not be among the listed rows, so the labels are read from the whole register.
    if (FSelection.Rupture == 2) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS");
      for (; !q->Eof(); q->Next()) FLibellesImmos[q->FieldByName("IM_NUM").AsString()] = q->FieldByName("IM_LIB").AsString();
    }
  };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 24;
  TexteListe(e, "QRLabelDossier", 0, 0, 150, LibelleDossierEdition);
  auto& titre = e.Ajouter<TQRLabel>("QRLabelTitre");
  titre.Caption = "Liste des sorties";
  titre.Left = 0, titre.Top = 5, titre.Width = 277, titre.Height = 6, titre.Alignment = taCentre;
  titre.Font.Taille = 12, titre.Font.Style = fsGras;
  // The period shown comes from the selection's text fields, not from the dates that filter the
  // rows, so whoever fills the selection must keep the two in step.
  TexteListe(e, "QRLabelPeriode", 0, 12, 150,
        [this] { return "Entre le " + FSelection.TexteDateDeb + " et le " + FSelection.TexteDateFin; });
  const struct {
    const char *Nom, *Titre;
    double X, L;
    TAlignementTexte A;
  } colonnes[] = {{"Numero", "Numéro Immo.", 0, 18, taGauche},        {"QteImmo", "Qté Immobilisée", 18, 20, taDroite},
                  {"Libelle", "Intitulé", 42, 60, taGauche},           {"Date", "Date sortie", 104, 18, taGauche},
                  {"Modalite", "Modalité de sortie", 122, 34, taGauche}, {"Qte", "Quantité sortie", 156, 22, taDroite},
                  {"Devise", "Devise", 182, 10, taGauche},             {"Vente", "Valeur de vente", 192, 26, taDroite},
                  {"Amortir", "Amortir année de sortie", 222, 40, taGauche}};
  for (const auto& c : colonnes) {
    // Copied into the closure by value, since a reference to the loop variable would dangle once
    // Construire returns.
    const std::string t = c.Titre;
    TexteListe(e, std::string("QRLabelTitre") + c.Nom, c.X, 19, c.L, [t] { return t; }, c.A, fsGras);
  }

  // Static so that the closures can still read the titles after Construire has returned; the same
  // goes for the other title arrays below.
  static const char* const titresRupture[] = {"Compte n°", "Immmobilisation ", "Structure n°",
                                              "Regroup. n°", "Section n°",      "Immmobilisation "};
  static const char* const titresSousTotal[] = {"", "Section n°", "Retroup. n°", "Compte n°"};
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRupture");
  groupe.Height = 5;
  groupe.Expression = [this] { return ValeurRupture(); };
  // Composes the heading while the table is on the group's first row and keeps it in
  // FEnteteRupture, which the label reads afterwards.
  groupe.BeforePrint = [this](TQRCustomBand&, bool&) {
    const std::string cle = ValeurRupture();
    TDataModuleBDDImmo& m = DataModuleBDDImmo();
    std::string libelle;
    switch (FSelection.Rupture) {
      case 0: libelle = ChercherLibelleEdition(m.kbmMemTableCOMPTE_IMMO(), "CPT_CODE", cle, "CPT_LIB"); break;
      case 1:
      case 5: libelle = FTable.FieldByName("IM_LIB").AsString(); break;
      case 2: {
        const auto it = FLibellesImmos.find(cle);
        libelle = it == FLibellesImmos.end() ? std::string() : it->second;
        break;
      }
      case 3: libelle = ChercherLibelleEdition(*m.TableREGROUPEMENT_IMMO(), "CODE_REG", cle, "LIB_REG"); break;
      default: libelle = ChercherLibelleEdition(*m.TableSECTION(), "Code_SEC", cle, "LIB_SEC"); break;
    }
    FEnteteRupture = std::string(titresRupture[FSelection.Rupture]) + " " + cle + "  " + libelle;
    if (FSelection.Rupture == 5) FEnteteRupture += "  Date d'entrée " + KELFormater::Date(FTable.FieldByName("IM_DATE").AsDateTime());
  };
  TexteListe(groupe, "QRLabelRupture", 0, 1, 277, [this] { return FEnteteRupture; }, taGauche, fsGras);

  auto& sous = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupSsTot");
  sous.Height = 4.5;
  // The break value is part of the key so that a sub-group also restarts when the break changes
  // but the section stays the same. The separator keeps pairs apart that would otherwise join into
  // the same text, such as 1 with 23 and 12 with 3.
  sous.Expression = [this] { return ValeurRupture() + "\x1f" + ValeurSousTotal(); };
  sous.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    const int32_t st = SousTotalListePermis(FSelection.Rupture, FSelection.SousTotal);
    // The band stays in the report even without a sub-total and is just not printed, since the
    // sub-total can change between two prints.
    Imprimer = st != 0;
    if (!Imprimer) return;
    const std::string cle = ValeurSousTotal();
    TDataModuleBDDImmo& m = DataModuleBDDImmo();
    const std::string libelle =
        st == 1   ? ChercherLibelleEdition(*m.TableSECTION(), "Code_SEC", cle, "LIB_SEC")
        : st == 2 ? ChercherLibelleEdition(*m.TableREGROUPEMENT_IMMO(), "CODE_REG", cle, "LIB_REG")
                  : ChercherLibelleEdition(m.kbmMemTableCOMPTE_IMMO(), "CPT_CODE", cle, "CPT_LIB");
    FEnteteSousTotal = std::string(titresSousTotal[st]) + " " + cle + "  " + libelle;
  };
  TexteListe(sous, "QRLabelSsTot", 4, 0.5, 273, [this] { return FEnteteSousTotal; }, taGauche, fsGras);

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 3.8;
  // Refers to the member table, not to a local copy, so the closures that capture it stay valid
  // after Construire.
  TMemTable& t = FTable;
  TexteListe(d, "QRDBTextNumero", 0, 0.2, 18, [&t] { return t.FieldByName("IM_NUM").AsString(); });
  TexteListe(d, "QRDBTextQteImmo", 18, 0.2, 20, [&t] { return NombreListe(t.FieldByName("IM_QTE").AsFloat()); }, taDroite);
  TexteListe(d, "QRDBTextLibelle", 42, 0.2, 60, [&t] { return t.FieldByName("IM_LIB").AsString(); });
  TexteListe(d, "QRDBTextDate", 104, 0.2, 18, [&t] {
    const TDateTime date = t.FieldByName("CE_DATE").AsDateTime();
    return date > 0 ? KELFormater::Date(date) : std::string();
  });
  TexteListe(d, "QRExprModalite", 122, 0.2, 34, [&t] {
    const std::string code = Trim(t.FieldByName("CE_CODE").AsString());
    // An unknown code leaves the mode blank and still prints the figure; code Q with CE_CESSION 3
    // prints "Quant." followed by 3 in the monetary format.
    const char* mode = code == "Q" ? "Quant." : code == "P" ? "Pourc." : code == "V" ? "Valeur" : "";
    return std::string(mode) + " " + NombreListe(t.FieldByName("CE_CESSION").AsFloat());
  });
  TexteListe(d, "QRDBTextQte", 156, 0.2, 22, [&t] { return NombreListe(t.FieldByName("CE_DEJ_CED").AsFloat()); }, taDroite);
  TexteListe(d, "QRDBTextDevise", 182, 0.2, 10, [&t] { return t.FieldByName("CE_MON_VAL_VENT").AsString(); });
  TexteListe(d, "QRExprVente", 192, 0.2, 26, [&t] {
    // IM_NEG reverses the sign: a sale of 500 on such an asset prints as -500.
    const Currency v = t.FieldByName("CE_VAL_VENT").AsCurrency();
    return KELFormater::Nombre(t.FieldByName("IM_NEG").AsBoolean() ? -v : v, ktcMonnetaire);
  }, taDroite);
  TexteListe(d, "QRExprAmortir", 222, 0.2, 40, [&t] { return t.FieldByName("CE_CODE_AMORT").AsBoolean() ? "Oui" : "Non"; });

  // The footers print once the table may be on the next group: each takes the values its header saw.
  struct TPied {
    std::string Rupture, SousTotal;
  };
  // Shared by both headers and all the footer closures, which keep it alive after Construire
  // returns.
  auto pied = std::make_shared<TPied>();
  // Wraps the handler a header already has, so it must be called after that BeforePrint is
  // assigned; a later assignment would discard the recording and leave the footers with stale
  // keys.
  const auto garder = [this, pied](TQRCustomBand& B) {
    auto avant = B.BeforePrint;
    B.BeforePrint = [this, pied, avant](TQRCustomBand& Bande, bool& Imprimer) {
      // An early return in the original handler ends only that call, so the keys are recorded even
      // when the sub-total header does not print.
      if (avant) avant(Bande, Imprimer);
      pied->Rupture = ValeurRupture(), pied->SousTotal = ValeurSousTotal();
    };
  };
  garder(sous);
  auto& piedSous = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedSsTot");
  sous.FooterBand = &piedSous;
  piedSous.Height = 9;
  // Same test as the header's, so a sub-group never prints one without the other.
  piedSous.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = SousTotalListePermis(FSelection.Rupture, FSelection.SousTotal) != 0;
  };
  static const char* const titresPiedSous[] = {"", "Sous-total quantités section ", "Sous-total quantités regroup. ",
                                               "Sous-total quantités compte "};
  // Uses the recorded pair, not the current row, which may already belong to the next sub-group.
  const auto detenuSous = [this, pied] { return TrouverListe(FQuantites.DetenuesSsTot, pied->Rupture, pied->SousTotal); };
  const auto sortiSous = [this, pied] { return TrouverListe(FQuantites.SortiesSsTot, pied->Rupture, pied->SousTotal); };
  TexteListe(piedSous, "QRLabelSsTotQte", 4, 0.5, 120, [this, detenuSous] {
    return titresPiedSous[SousTotalListePermis(FSelection.Rupture, FSelection.SousTotal)] + NombreListe(detenuSous());
  }, taGauche, fsGras);
  TexteListe(piedSous, "QRLabelSsTotSorties", 124, 0.5, 70, [sortiSous] { return "Total quantités sorties " + NombreListe(sortiSous()); },
        taGauche, fsGras);
  TexteListe(piedSous, "QRLabelSsTotRestantes", 194, 0.5, 80,
        [detenuSous, sortiSous] { return "Quantités restantes " + NombreListe(detenuSous() - sortiSous()); }, taGauche, fsGras);

  auto& piedGroupe = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedRupture");
  groupe.FooterBand = &piedGroupe;
  piedGroupe.Height = 9;
  // The group header records too, and its footer uses only the break key, which later sub-group
  // headers of the same group leave unchanged.
  garder(groupe);
  static const char* const titresPied[] = {"Total quantités compte ", "", "Total quantités struct. ",
                                           "Total quantités regroup. ", "Total quantités section ", ""};
  const auto detenu = [this, pied] { return TrouverListe(FQuantites.Detenues, pied->Rupture); };
  const auto sorti = [this, pied] { return TrouverListe(FQuantites.Sorties, pied->Rupture); };
  TexteListe(piedGroupe, "QRLabelTotalQte", 0, 0.5, 120, [this, detenu] {
    const char* t = titresPied[FSelection.Rupture];
    // Breaks 1 and 5 have an empty title, so the held quantity is left out; it already stands on
    // each detail line. The disposed and remaining quantities still print.
    return *t ? t + NombreListe(detenu()) : std::string();
  }, taGauche, fsGras);
  TexteListe(piedGroupe, "QRLabelTotalSorties", 124, 0.5, 70, [sorti] { return "Total quantités sorties " + NombreListe(sorti()); },
        taGauche, fsGras);
  // Held minus disposed over the whole register, so it need not match the sum of the lines printed
  // above.
  TexteListe(piedGroupe, "QRLabelQteRestantes", 194, 0.5, 80,
        [detenu, sorti] { return "Quantités restantes " + NombreListe(detenu() - sorti()); }, taGauche, fsGras);

  AjouterPiedPageEdition(r, "QRBandPiedPage", 7);
}

}  // namespace kel
