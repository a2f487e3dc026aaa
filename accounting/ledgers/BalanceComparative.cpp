// The comparative balance (see BalanceComparative.h).
#include "accounting/ledgers/BalanceComparative.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_QuickRep.h"
#include "ui/StylesPolice.h"

namespace kel {

namespace {

// Left edges of the five period columns, 19 apart. Each amount label is 18.5 wide, so the last one
// ends at 171 + 18.5 = 189.5, just inside the width of 190 given to the page header. The account
// label in front ends at 26 + 68 = 94, so widening a column or the label means moving these values
// too.
constexpr double XPeriode[5] = {95, 114, 133, 152, 171};

}  // namespace

// Printing state kept beside the report, because the band handlers capture a reference to this
// object and share its query and totals between rows, class footers and the summary.
struct TEditionBalanceComparative::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  // Sums of the class being printed, one per period, in the stored currency and not yet converted.
  Currency TotalClasse[5];
  // First index is the period, second the summary line: 0 balance sheet, 1 management, 2 both
  // together.
  Currency TotalBilan[5][3];
  // First character of the last detail row printed. The class footer reads it here rather than
  // from the query, which may already stand on the next class.
  std::string Classe;
};

// Constructor and destructor are defined here because TRapport is complete only in this file, and
// destroying the unique_ptr that holds it needs the complete type.
TEditionBalanceComparative::TEditionBalanceComparative() = default;
TEditionBalanceComparative::~TEditionBalanceComparative() = default;

// Only stores the choices: no table is built and the periods are left alone, so the caller sets
// the periods and launches the build afterwards.
void TBaseBalanceComparative::ChargementParametres(bool bCollectifGnx, bool bCompteSolde, bool ExclureODS, bool InclureC, bool InclureF,
                                                      bool InclureG, bool ListeC, bool ListeF, bool ListeG, const std::string& RacineDebC,
                                                      const std::string& RacineFinC, const std::string& RacineDebF,
                                                      const std::string& RacineFinF, const std::string& RacineDebG,
                                                      const std::string& RacineFinG, const std::vector<std::string>& ComptesC,
                                                      const std::vector<std::string>& ComptesF, const std::vector<std::string>& ComptesG) {
  MonnaieBalComp = 'E';
  ExclureJnxSituInv = ExclureODS, CollectifGnx = bCollectifGnx, CompteSolde = bCompteSolde;
  TFourchettes defaut;
  FourchettesParDefaut(defaut);
  // Gives the three categories one shape so that a single loop handles them. Cible refers to the
  // member lists, so filling it changes the edition itself. The order customers, suppliers,
  // general must match the indexes of FourchetteComp.
  struct {
    bool Inclure, Liste;
    const std::string &Deb, &Fin;
    const std::vector<std::string>& Comptes;
    std::vector<std::string>& Cible;
  } categories[3] = {{InclureC, ListeC, RacineDebC, RacineFinC, ComptesC, ListeComptesC},
                     {InclureF, ListeF, RacineDebF, RacineFinF, ComptesF, ListeComptesF},
                     {InclureG, ListeG, RacineDebG, RacineFinG, ComptesG, ListeComptesG}};
  std::string condition;
  for (size_t i = 0; i < 3; ++i) {
    auto& c = categories[i];
    c.Cible.clear();
    // A category left out selects nothing, also after a call that gave its range an end.
    if (!c.Inclure) {
      FourchetteComp[i] = {"#", ""};
    } else if (c.Liste) {
      // A list chosen but left empty selects nothing; keeping the default range here would select
      // by that range instead.
      if (c.Comptes.empty()) {
        FourchetteComp[i] = {"#", ""};
      } else {
        // With an explicit list the range goes back to the category's default, and the list
        // carries the choice.
        FourchetteComp[i] = defaut[i];
        c.Cible = c.Comptes;
      }
    } else {
      // The bounds are used exactly as given and compared as text, so with an end of "7" the
      // account "701" falls outside. Two ranges give "((...) AND (...)) OR ((...) AND (...))".
      FourchetteComp[i] = {c.Deb, c.Fin};
      condition += (condition.empty() ? "" : " OR ") + std::string("((CPT_CODE >= ") + KELValSQLJet::Instance().Texte(c.Deb) +
                   ") AND (CPT_CODE <= " + KELValSQLJet::Instance().Texte(c.Fin) + "))";
    }
  }
  // Without any range the WHERE clause would have nothing after it; the explicit lists are already
  // in place by now.
  if (condition.empty()) return;
  // An account found through a range is listed by its own category, whichever range found it.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_CATEG FROM COMPTE WHERE " + condition);
  for (q->First(); !q->Eof(); q->Next()) {
    // Any category other than "C" or "F" goes to the general accounts. The codes are appended, so
    // accounts found here join a list the loop above may have filled.
    const std::string code = Trim(ledgers::Champ(*q, "CPT_CODE")), categ = Trim(ledgers::Champ(*q, "CPT_CATEG"));
    (categ == "C" ? ListeComptesC : categ == "F" ? ListeComptesF : ListeComptesG).push_back(code);
  }
}

bool TEditionBalanceComparative::ChargementTIQR() {
  ParametresParDefaut();
  // Clears the periods of an earlier run before column 0 takes the current exercise and columns 1
  // to 4 the exercises one to four years back.
  PeriodeBalComp = TPeriodes{};
  PeriodeBalComp[0] = {DebutExercice(), FinExercice()};
  for (int i = 1; i < 5; ++i) PeriodeBalComp[static_cast<size_t>(i)] = {DebutExerciceNMoins(i), FinExerciceNMoins(i)};
  return AfficherFeuille();
}

void TBaseBalanceComparative::ParametresParDefaut() {
  // The printed currency follows the current exercise here, whereas ChargementParametres sets it
  // to 'E'.
  MonnaieBalComp = MonnaieExerciceDate(DebutExercice());
  CompteSolde = CollectifGnx = ExclureJnxSituInv = false;
  FourchettesParDefaut(FourchetteComp);
  ListeComptesC.clear(), ListeComptesF.clear(), ListeComptesG.clear();
}

// With CompteSolde an account needs a balance other than zero in at least one column; otherwise a
// debit or credit movement in a period in use is enough. An account with 100 debit and 100 credit
// in one period, and nothing elsewhere, is therefore kept by the second form and dropped by the
// first. With no period set the second form is empty, which the readers take as no filter.
std::string TEditionBalanceComparative::Filtre() const {
  if (CompteSolde) return "(SOLDE_PER0 <> 0 OR SOLDE_PER1 <> 0 OR SOLDE_PER2 <> 0 OR SOLDE_PER3 <> 0 OR SOLDE_PER4 <> 0)";
  std::string f;
  for (int i = 0; i < 5; ++i)
    if (PeriodeBalComp[static_cast<size_t>(i)].Deb != 0)
      f += (f.empty() ? "" : " OR ") + Format("((DEB_PER%d <> 0) OR (CRE_PER%d <> 0))", i, i);
  return f;
}

// Must run before the report is printed or the file exported, since both read the table it builds.
bool TEditionBalanceComparative::AfficherFeuille() {
  // The query of an earlier print reads the table about to be dropped, so it is closed first, and
  // the report's plain pointer to it is cleared so that it does not dangle.
  if (FRapport) FRapport->Table.reset(), FRapport->Rapport.DataSet = nullptr;
  ConstruireTable([this](TCreationTableBalArc& c) { c.SetPeriodes(PeriodeBalComp); }, true);
  return LignesAEditer(Filtre());
}

void TBaseBalanceComparative::ConstruireTable(const std::function<void(TCreationTableBalArc&)>& Periodes, bool Tracer) {
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), TableTravail);
  TCreationTableBalArc creation;
  creation.NomTable = TableTravail;
  creation.GestionSansAttente = true;
  creation.DetailCF = true, creation.CollectifsCF = false;
  creation.CollectifsG = CollectifGnx;
  creation.MonnaieBal = 'N';
  // The caller fills in the columns, so this build serves editions with different period layouts.
  Periodes(creation);
  creation.SetFourchettes(FourchetteComp);
  creation.ExclureJnxODS = ExclureJnxSituInv;
  // The three lists are merged into one for the builder.
  for (const auto* l : {&ListeComptesC, &ListeComptesF, &ListeComptesG})
    creation.ListeComptes().insert(creation.ListeComptes().end(), l->begin(), l->end());
  if (!Tracer) {
    creation.Executer();
  } else {
    // These lines are written before the log is switched off, so they stand in for whatever the
    // builder would trace itself.
    if (KELLog::EstActive())
      for (const char* l : {"Création table Temp : TMP_BALCOMP", "Création index PrimaryKey : CPT_CATEG, CPT_CODE)",
                            "Création index REGROUP_EC_CATEG_CODE : CPT_REGROUP_EC, CPT_CATEG, CPT_CODE)",
                            "Création index CYC_CATEG_CODE : CYC_CODE, CPT_CATEG, CPT_CODE)"})
        KELLog::Ecrire("TFormEditionBalanceComparative.AfficherFeuille", l);
    // The previous state is remembered so that a log that was off stays off afterwards.
    const bool trace = KELLog::EstActive();
    KELLog::Desactiver();
    try {
      creation.Executer();
    } catch (...) {
      // Restored on failure too, before the exception goes on; otherwise one failed build would
      // leave the log silent for the rest of the session.
      KELLog::DefinirSiActive(trace);
      throw;
    }
    KELLog::DefinirSiActive(trace);
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

bool TBaseBalanceComparative::LignesAEditer(const std::string& Filtre) const {
  std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT COUNT(*) AS NB FROM %s%s", TableTravail,
                                                                                                     Filtre.empty() ? std::string() : " WHERE " + Filtre));
  // With AfficherMessage false an empty result is reported through the return value alone, without
  // a dialog.
  const bool lignes = !n->IsEmpty() && n->FieldByName("NB").AsInteger() > 0;
  if (!lignes && AfficherMessage) KelMessageDlg::Afficher("Aucune balance à éditer !", mtInformation, mbOKSeul);
  return lignes;
}

// The order matters to both readers: they detect a new class by a change in the first character of
// the code, so the rows of a class must follow one another. It also puts customers before
// suppliers and suppliers before general accounts.
std::unique_ptr<TKELQuery> TBaseBalanceComparative::LireTableTravail(const std::string& Filtre) {
  return KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT * FROM %s%s ORDER BY CPT_CATEG, CPT_CODE", TableTravail,
                                                                         Filtre.empty() ? std::string() : " WHERE " + Filtre));
}

Currency TBaseBalanceComparative::SoldeColonne(TKELQuery& Q, int Colonne) {
  // A column absent from the table counts as zero, just like a null one.
  TField* f = Q.FindField(Format("SOLDE_PER%d", Colonne));
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}

// For example '4' gives 1 and '6' gives 2. Whatever is neither 'C', 'F' nor '6' to '9' falls into
// 1, including '0' and a blank. Callers subtract 1 to index the summary lines, so they must set 0
// aside first.
int TBaseBalanceComparative::CategorieClasse(char Classe) {
  if (Classe == 'C' || Classe == 'F') return 0;
  return Classe >= '6' && Classe <= '9' ? 2 : 1;
}

// The fallback gives a page that starts after the last row, such as one holding only the summary,
// the general accounts title.
std::string TBaseBalanceComparative::CategoriePage(TKELQuery* Table) {
  return Table != nullptr && !Table->Eof() ? Trim(ledgers::Champ(*Table, "CPT_CATEG")) : std::string("G");
}

std::string TBaseBalanceComparative::TitreCategorie(const std::string& Titre, const std::string& Categorie) {
  return Titre + (Categorie == "F" ? " des comptes fournisseurs" : Categorie == "C" ? " des comptes clients" : " des comptes généraux");
}

// Called once while the report is built; the handler installed here then refreshes the captions at
// each page. Titre is kept as a bare pointer and must outlive the report, as a string literal
// does.
TBaseBalanceComparative::TBandesComparatives TBaseBalanceComparative::EnteteEtClasse(
    TQuickRep& Rapport, double Largeur, double LargeurMonnaie, double LargeurNumero, double LargeurIntitule, const char* Titre,
    std::function<TKELQuery*()> Table, const TColonnesEntete& Colonnes) {
  TQRCustomBand& e = Rapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 24;
  TQRLabel& dossier = ledgers::Label(e, "QRLabelDossier", 0, 0, 120);
  TQRLabel& titre = ledgers::Label(e, "QRLabelTitre", 0, 5, Largeur, "Balance comparative", taCentre, 12);
  titre.Font.Style = fsGras, titre.Height = 6;
  TQRLabel& monnaie = ledgers::Label(e, "QRLabelMonnaie", Largeur - LargeurMonnaie, 12, LargeurMonnaie, "", taDroite);
  ledgers::Label(e, "QRLabelNumCompte", 0, 19, LargeurNumero, "N° Compte").Font.Style = fsGras;
  ledgers::Label(e, "QRLabelIntitule", LargeurNumero + 1, 19, LargeurIntitule, "Intitulé").Font.Style = fsGras;
  // Colonnes runs now to create its labels, and the function it returns is kept to fill them at
  // each page header.
  const std::function<void()> colonnes = Colonnes(e);
  auto& classe = Rapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroup1");
  classe.Height = 0.1;
  classe.ForceNewPage = true;
  // Groups on the first character, so "411000" and "401000" both belong to "4". Table is called at
  // each evaluation because a new run replaces the query.
  classe.Expression = [Table] { return Trim(ledgers::Champ(*Table(), "CPT_CODE")).substr(0, 1); };
  e.BeforePrint = [&dossier, &monnaie, &titre, &classe, Titre, Table, colonnes, this](TQRCustomBand&, bool&) {
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    monnaie.Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieBalComp);
    colonnes();
    // The query stands on the first row of the new page, which decides both the title and the page
    // breaks that follow. On a supplier page the flag is true, so the first general class starts a
    // new page; that page's header then turns it off, and classes 1, 2 and so on run on.
    const std::string categ = CategoriePage(Table());
    titre.Caption = TitreCategorie(Titre, categ);
    // Customers, suppliers and general accounts each begin a page; the general classes follow one another.
    classe.ForceNewPage = categ != "G";
  };
  return {e, classe};
}

// The currency of the exercise holding Deb decides, so two columns of one row can be treated
// differently: one printed as stored, the other converted.
Currency TBaseBalanceComparative::ConvertirColonne(Currency Stocke, TDateTime Deb) const {
  if (MonnaieExerciceDate(Deb) == MonnaieBalComp) return Stocke;
  return ConvertirFrancEuro(MonnaieBalComp, Stocke, Deb);
}

Currency TEditionBalanceComparative::Convertir(Currency Stocke, int Periode) const {
  return ConvertirColonne(Stocke, PeriodeBalComp[static_cast<size_t>(Periode)].Deb);
}

std::string TEditionBalanceComparative::EntetePeriode(int Periode) const {
  const TPeriode& p = PeriodeBalComp[static_cast<size_t>(Periode)];
  return p.Deb == 0 ? std::string() : "Du " + DateToStr(p.Deb) + " au " + DateToStr(p.Fin);
}

// The report is built on first request and reused; the data are read again at each run.
TQuickRep& TEditionBalanceComparative::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

void TEditionBalanceComparative::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepBalanceComparative", "Edition de la balance comparative");
  TQuickRep& r = s.Rapport;
  const TBandesComparatives bandes =
      EnteteEtClasse(r, 190, 50, 25, 60, "Balance comparative", [&s] { return s.Table.get(); }, [this](TQRCustomBand& e) {
        std::array<TQRLabel*, 5> entetes{};
        for (size_t i = 0; i < 5; ++i) {
          entetes[i] = &ledgers::Label(e, Format("QRLabelPeriode%d", static_cast<int>(i)), XPeriode[i], 17, 18.5, "", taDroite, 6);
          // A title such as "Du ... au ..." is too long for 18.5 at one line, hence the wrapping
          // and the extra height.
          entetes[i]->WordWrap = true, entetes[i]->Height = 7;
        }
        return std::function<void()>([entetes, this] {
          for (int i = 0; i < 5; ++i) entetes[static_cast<size_t>(i)]->Caption = EntetePeriode(i);
        });
      });
  // Runs as each class begins; without it a class would carry the sums of the one before.
  bandes.Classe.BeforePrint = [&s](TQRCustomBand&, bool&) {
    for (Currency& c : s.TotalClasse) c = Currency();
  };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBand1");
  d.Height = 4;
  TQRLabel& code = ledgers::Label(d, "QRLabelCode", 0, 0.2, 25);
  TQRLabel& lib = ledgers::Label(d, "QRLabelLib", 26, 0.2, 68);
  std::array<TQRLabel*, 5> soldes{};
  for (size_t i = 0; i < 5; ++i) soldes[i] = &ledgers::Label(d, Format("QRLabelSolde%d", static_cast<int>(i)), XPeriode[i], 0.2, 18.5, "", taDroite);
  // The label pointers are captured by copy because the local array is gone by the time the band
  // prints; the labels themselves belong to the report.
  d.BeforePrint = [&, soldes, this](TQRCustomBand&, bool&) {
    TKELQuery& t = *s.Table;
    code.Caption = Trim(ledgers::Champ(t, "CPT_CODE"));
    s.Classe = code.Caption.substr(0, 1);
    lib.Caption = RendreInsecable(ledgers::Champ(t, "CPT_LIB"));
    for (int i = 0; i < 5; ++i) {
      TQRLabel& l = *soldes[static_cast<size_t>(i)];
      if (PeriodeBalComp[static_cast<size_t>(i)].Deb == 0) {
        l.Caption.clear();
        continue;
      }
      const Currency v = SoldeColonne(t, i);
      l.Caption = KELFormater::Nombre(Convertir(v, i), ktcMonnetaire);
      // The stored amount is added, not the converted one, because the footer converts the sum;
      // adding converted amounts would convert them twice.
      s.TotalClasse[i] += v;
    }
  };
  TQRCustomBand& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandCycleSolde");
  pied.Height = 5;
  bandes.Classe.FooterBand = &pied;
  TQRLabel& libClasse = ledgers::Label(pied, "QRLabelTotalClasse", 26, 0.5, 68);
  libClasse.Font.Style = fsGras;
  std::array<TQRLabel*, 5> totaux{};
  for (size_t i = 0; i < 5; ++i) {
    totaux[i] = &ledgers::Label(pied, Format("QRLabelTotalClasse%d", static_cast<int>(i)), XPeriode[i], 0.5, 18.5, "", taDroite);
    totaux[i]->Font.Style = fsGras;
  }
  pied.BeforePrint = [&, totaux, this](TQRCustomBand&, bool&) {
    const char c = s.Classe.empty() ? ' ' : s.Classe[0];
    libClasse.Caption = "Total classe " + std::string(c == '0' ? "Collectif" : c == 'C' ? "Client" : c == 'F' ? "Fournisseur" : std::string(1, c));
    const int categorie = CategorieClasse(c);
    for (int i = 0; i < 5; ++i) {
      if (PeriodeBalComp[static_cast<size_t>(i)].Deb == 0) {
        totaux[static_cast<size_t>(i)]->Caption.clear();
        continue;
      }
      totaux[static_cast<size_t>(i)]->Caption = KELFormater::Nombre(Convertir(s.TotalClasse[i], i), ktcMonnetaire);
      // Customer and supplier totals print in their own footers but stay out of the summary.
      if (categorie == 0) continue;
      // A class 6 total of 100 in column 0 adds 100 to [0][1] and to [0][2]; a class 4 total goes
      // to [0][0] and [0][2]. The sums stay in the stored currency until the summary prints.
      s.TotalBilan[i][categorie - 1] += s.TotalClasse[i];
      s.TotalBilan[i][2] += s.TotalClasse[i];
    }
  };
  r.AjouterEnfant(pied, "ChildBandEspace").Height = 1;
  TQRCustomBand& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandResume");
  resume.Height = 16;
  std::array<std::array<TQRLabel*, 5>, 3> lignes{};
  const char* libelles[3] = {"Total Bilan", "Total Gestion", "Total Cumulé"};
  for (size_t k = 0; k < 3; ++k) {
    ledgers::Label(resume, Format("QRLabelResume%d", static_cast<int>(k)), 26, 1 + 5.0 * static_cast<double>(k), 68, libelles[k]).Font.Style = fsGras;
    for (size_t i = 0; i < 5; ++i)
      lignes[k][i] = &ledgers::Label(resume, Format("QRLabelResume%d_%d", static_cast<int>(k), static_cast<int>(i)), XPeriode[i],
                                1 + 5.0 * static_cast<double>(k), 18.5, "", taDroite);
  }
  // Runs after the class footers have fed the totals. An unused period was skipped there, so its
  // sums are still zero.
  resume.BeforePrint = [&, lignes, this](TQRCustomBand&, bool&) {
    for (size_t k = 0; k < 3; ++k)
      for (int i = 0; i < 5; ++i) lignes[k][static_cast<size_t>(i)]->Caption = KELFormater::Nombre(Convertir(s.TotalBilan[i][k], i), ktcMonnetaireSansZero);
  };
  ledgers::PiedPage(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"));
  // Starts each run afresh: without the reset, printing after a preview would add the summary
  // totals a second time. The query is opened here so that it reads the table as last built, under
  // the current filter.
  r.BeforePrint = [&, this](TQuickRep& Rapport) {
    for (auto& p : s.TotalBilan)
      for (Currency& c : p) c = Currency();
    s.Table = LireTableTravail(Filtre());
    Rapport.DataSet = s.Table.get();
  };
}

// Reads the table with its own query and keeps its own totals, so it does not depend on a print
// having run, but the table must already be built.
std::string TEditionBalanceComparative::ExporterCSV() {
  TQRExportCSV csv(0);
  // The file is named by the report's title; its first line is the title printed in the page header.
  std::string titre = QuickRep().ReportTitle;
  const TQRCustomBand* bandeEntete = QuickRep().Bande(TQRBandType::rbPageHeader);
  // Falls back to the report's title when the band or the label cannot be found.
  const auto* titreImprime = bandeEntete ? dynamic_cast<const TQRLabel*>(bandeEntete->Trouver("QRLabelTitre")) : nullptr;
  csv.AjouterLigne({titreImprime ? titreImprime->Caption : titre});
  std::vector<std::string> entete{"N°Compte", "Intitulé", EntetePeriode(0)};
  for (int i = 1; i < 5; ++i)
    if (!EntetePeriode(i).empty()) entete.push_back(EntetePeriode(i));
  csv.AjouterLigne(entete);
  std::unique_ptr<TKELQuery> t = LireTableTravail(Filtre());
  std::string classe;
  Currency totaux[5], bilan[5][3];
  // Writes the total of the class held in classe and adds it to the summary, following the same
  // category rule as the printed footer. It reads classe[0], so callers check first that classe is
  // not empty.
  auto ligneClasse = [&] {
    const char c = classe[0];
    std::vector<std::string> l{"", c == 'C' ? "Total Clients" : c == 'F' ? "Total Fournisseurs" : "Total Classe " + classe};
    const int categorie = CategorieClasse(c);
    for (int i = 0; i < 5; ++i) {
      l.push_back(TQRExportCSV::Montant(totaux[i]));
      if (categorie != 0 && PeriodeBalComp[static_cast<size_t>(i)].Deb != 0)
        bilan[i][categorie - 1] += totaux[i], bilan[i][2] += totaux[i];
    }
    csv.AjouterLigne(l);
  };
  for (t->First(); !t->Eof(); t->Next()) {
    const std::string code = Trim(ledgers::Champ(*t, "CPT_CODE"));
    // On a change of class the finished total is written before classe and the sums are replaced.
    // Codes "401", "411", "512" give a total for "4" just before the row of "512".
    if (code.substr(0, 1) != classe) {
      if (!classe.empty()) ligneClasse();
      classe = code.substr(0, 1);
      for (Currency& c : totaux) c = Currency();
    }
    std::vector<std::string> l{code, ledgers::Champ(*t, "CPT_LIB")};
    for (int i = 0; i < 5; ++i) {
      const Currency v = SoldeColonne(*t, i);
      l.push_back(TQRExportCSV::MontantDeuxDecimales(v));
      totaux[i] += v;
    }
    csv.AjouterLigne(l);
  }
  // The last class has no following row to trigger its total, so it is written here; with no rows
  // at all nothing is added.
  if (!classe.empty()) ligneClasse();
  const char* libelles[3] = {"Total Bilan", "Total Gestion", "Total Cumulé"};
  for (int k = 0; k < 3; ++k) {
    std::vector<std::string> l{"", libelles[k]};
    // The amounts as printed, a blank one written "0".
    for (int i = 0; i < 5; ++i) {
      const std::string imprime = KELFormater::Nombre(Convertir(bilan[i][k], i), ktcMonnetaireSansZero);
      l.push_back(imprime.empty() ? "0" : imprime);
    }
    csv.AjouterLigne(l);
  }
  // An empty path tells the caller that the file could not be written.
  if (!csv.EcrireFichier(titre)) return std::string();
  return TQRExportCSV::CheminFichier(titre);
}

}  // namespace kel
