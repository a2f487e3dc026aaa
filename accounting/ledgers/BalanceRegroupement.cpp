// The balance by grouping code and its recap (see BalanceRegroupement.h).
#include "accounting/ledgers/BalanceRegroupement.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/BandesEdition.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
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
#include "ui/TAttente.h"

namespace kel {

namespace {

// The first table is the result that the print, the CSV and the recap read; the second is
// rewritten for each grouping code and dropped afterwards. The recap query spells TMP_BALREG out,
// so a new name has to be changed there too.
const char* const TableBalReg = "TMP_BALREG";
const char* const TableBalCptRegroup = "TMP_BAL_CPT_REGROUP";

// Text values go into the SQL through this function, which leaves the quoting to the Jet
// formatter.
std::string LitReg(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// A missing column and a null both read as an empty string. The text is not trimmed, so callers
// that compare codes trim it themselves.
std::string TexteReg(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// A missing column and a null both read as zero, which also covers a SUM over no rows.
Currency MontantReg(TKELQuery& Q, const std::string& Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}
std::string MontantOuVideReg(Currency Valeur) {
  return Valeur == Currency() ? std::string() : KELFormater::Nombre(Valeur, ktcMonnetaire);
}
Currency Absolu(Currency V) { return V < Currency() ? Currency() - V : V; }

// The amount of a period's currency in the print's currency.
Currency Convertir(Currency Valeur, char Impression, TDateTime Debut) {
  // The currency of the amount comes from the exercise that contains the start date of its period.
  const char source = MonnaieExerciceDate(Debut);
  // A print currency of 'N' or none at all means the amount is shown as stored.
  if (Impression == source || Impression == 'N' || Impression == '\0') return Valeur;
  // Rounded to the cent: at 6.55957 francs to the euro, 100 F gives 15.2449, hence 15.24. In the
  // other direction 10 euros give 65.5957, hence 65.60.
  if (source == 'F' && Impression == 'E') return Currency::DepuisDouble(std::round(Valeur.EnDouble() / TauxEuroFranc * 100) / 100);
  if (source == 'E' && Impression == 'F') return Currency::DepuisDouble(std::round(Valeur.EnDouble() * TauxEuroFranc * 100) / 100);
  return Valeur;
}

// Runs one query per call and returns an empty string for an unknown code.
std::string LibelleRegroupement(const std::string& Code) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT REG_LIBELLE FROM REGROUPEMENT WHERE REG_CODE = " + LitReg(Trim(Code)));
  return q->IsEmpty() ? std::string() : Trim(TexteReg(*q, "REG_LIBELLE"));
}

// The common header lines of both prints.
struct TEnteteReg {
  // The header labels whose text depends on the settings. The band owns them, so the struct can be
  // copied into a print handler and used as long as the report exists.
  TQRLabel *Dossier, *Monnaie, *Provisoire, *Periode, *Sections, *TitreSolde, *TitreComparaison;
};
// Creates the fixed column titles directly and returns the labels that RemplirEnteteReg fills at
// print time. Both prints look labels up by the names given here, without testing the result, so a
// renamed label must be changed there as well.
TEnteteReg EnteteReg(TQRCustomBand& e, const std::string& Titre) {
  TEnteteReg h;
  h.Dossier = &EtiquetteEdition(e, "QRLabelDossier", 0, 0, 120);
  TQRLabel& titre = EtiquetteEdition(e, "QRLabelTitre", 0, 5, 190, Titre, taCentre, 11);
  titre.Font.Style = fsGras, titre.Height = 6;
  h.Provisoire = &EtiquetteEdition(e, "QRLabelProvisoire", 0, 12, 50);
  h.Periode = &EtiquetteEdition(e, "QRLabelPeriode", 50, 12, 90, "", taCentre);
  h.Monnaie = &EtiquetteEdition(e, "QRLabelMonnaie", 140, 12, 50, "", taDroite);
  h.Sections = &EtiquetteEdition(e, "QRLabelSections", 0, 17, 190);
  // The group titles "Cumul" and "Rév." stand at 23, above the other titles at 27.
  for (const auto& [nom, texte, x, l, a] :
       {std::tuple{"QRLabelCumul", "Cumul", 0.0, 56.0, taCentre}, {"QRLabelDebit", "Débit", 0.0, 27.0, taDroite},
        {"QRLabelCredit", "Crédit", 29.0, 27.0, taDroite}, {"QRLabelCompte", "N° Compte", 58.0, 25.0, taGauche},
        {"QRLabelIntitule", "Intitulé", 84.0, 40.0, taGauche}, {"QRLabelRev", "Rév.", 124.0, 6.0, taGauche},
        {"QRLabelDebiteur", "Débiteur", 131.0, 19.0, taDroite}, {"QRLabelCrediteur", "Créditeur", 151.0, 19.0, taDroite}})
    EtiquetteEdition(e, nom, x, std::string(nom) == "QRLabelCumul" || std::string(nom) == "QRLabelRev" ? 23.0 : 27.0, l, texte, a).Font.Style =
        fsGras;
  h.TitreSolde = &EtiquetteEdition(e, "QRLabelTitreSolde", 131, 23, 39, "", taCentre);
  h.TitreSolde->Font.Style = fsGras;
  h.TitreComparaison = &EtiquetteEdition(e, "QRLabelTitreComparaison", 171, 27, 19, "", taDroite);
  h.TitreComparaison->Font.Style = fsGras;
  return h;
}
// Called from the page header handlers, so the text follows the settings at print time. P[0] is
// the printed period and P[1] the comparison.
void RemplirEnteteReg(const TEnteteReg& h, char Monnaie, const TPeriodes& P, const std::string& S1, const std::string& S2,
                      const std::string& S3) {
  h.Dossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  // Otherwise the text is "Exprimé en" when the print currency is that of the period itself, and
  // "Converti" when it differs.
  if (DossierNonExprimeEnEuro())
    h.Monnaie->Caption.clear();
  else
    h.Monnaie->Caption = (Monnaie == MonnaieExerciceDate(P[0].Deb) ? "Exprimé en " : "Converti ") + LibelleMonnaie(Monnaie);
  // With entries definitive up to 31 October and a period that ends on 31 December, the print is
  // marked provisional.
  h.Provisoire->Caption = DateEditionDefinitive() < P[0].Fin ? "Edition provisoire" : "";
  h.Periode->Caption = "Du " + DateToStr(P[0].Deb) + " au " + DateToStr(P[0].Fin);
  // Empty levels are skipped: level 1 "A" and level 3 "B" give "Analytique Niveau 1 A  Niveau 3
  // B".
  std::string sections;
  for (const auto& [niveau, s] : {std::pair{"Niveau 1", &S1}, {"Niveau 2", &S2}, {"Niveau 3", &S3}})
    if (!s->empty()) sections += std::string(sections.empty() ? "" : "  ") + niveau + " " + *s;
  h.Sections->Caption = sections.empty() ? "" : "Analytique " + sections;
  h.TitreSolde->Caption = "Sld " + DateToStr(P[0].Fin);
  // Without a comparison period, the heading takes the end of the printed period moved back one
  // year.
  h.TitreComparaison->Caption = "Sld " + DateToStr(P[1].Deb != 0 ? P[1].Fin : DatePlusNAnnee(-1, P[0].Fin));
}

// The label belongs to the band, so the handler can keep a reference to it after this function
// returns.
void PiedPageReg(TQRCustomBand& pp) {
  pp.Height = 6;
  TQRLabel& cabinet = EtiquetteEdition(pp, "QRLabelCabinet", 0, 1, 90);
  DatePagePiedEdition(pp);
  pp.BeforePrint = [&cabinet](TQRCustomBand&, bool&) { cabinet.Caption = RaisonSocialeCabinet(); };
}

}  // namespace

// ---- Building TMP_BALREG ---------------------------------------------------------------------------------------------

TEditionBalanceRegroupement::TEditionBalanceRegroupement() {
  FourchettesParDefaut(FourchetteCompte);
  PeriodeBalRg[0] = {DebutExercice(), FinExercice()};
}

TEditionBalanceRegroupement::~TEditionBalanceRegroupement() = default;

// Resets the options before loading. A starting code of "#" with no end code selects the whole
// range, accounts without a code included, and "#" in Analytique means no analytical level.
bool TEditionBalanceRegroupement::ChargementTIQR() {
  RgDeb = "#", RgFin.clear();
  MonnaieBalRg = MonnaieDossier();
  Recap = true;
  CompteSolde = TTousComptes;
  PeriodeBalRg = TPeriodes{};
  PeriodeBalRg[0] = {DebutExercice(), FinExercice()};
  Analytique = "#";
  Section1.clear(), Section2.clear(), Section3.clear();
  FourchettesParDefaut(FourchetteCompte);
  // Empty bounds make CodesRegroupement fall back to the default account ranges.
  CompteCDeb = CompteCFin = CompteFDeb = CompteFFin = CompteGDeb = CompteGFin = "";
  CollectifG = TotTVA = ExclureJnxSituInv = false;
  AfficherMessage = false;
  return AfficherFeuille();
}

// Returns the distinct grouping codes, in sorted order, of the accounts that fall in the customer,
// supplier or general range. AfficherFeuille then computes one balance for each of them.
std::vector<std::string> TEditionBalanceRegroupement::CodesRegroupement() const {
  TFourchettes defaut;
  FourchettesParDefaut(defaut);
  // The default replaces a pair only when both of its bounds are empty; with one bound given, the
  // pair is used as it stands.
  auto borne = [](const std::string& Deb, const std::string& Fin, const TFourchette& Defaut) {
    return Deb.empty() && Fin.empty() ? Defaut : TFourchette{Deb, Fin};
  };
  const TFourchette bornes[3] = {borne(CompteCDeb, CompteCFin, defaut[0]), borne(CompteFDeb, CompteFFin, defaut[1]),
                                 borne(CompteGDeb, CompteGFin, defaut[2])};
  const std::string r = "COMPTE.CPT_REGROUP_EC";
  std::string plage = "(" + r + " >= " + LitReg(RgDeb) + ")";
  if (!RgFin.empty()) plage += " AND (" + r + " <= " + LitReg(RgFin) + ")";
  std::string condition = "(" + plage + ")";
  // An open start also takes the accounts without a code, which can be stored as null, as an empty
  // text or as three spaces. A start of "A" leaves them out.
  if (RgDeb == "#" || RgDeb.empty()) condition = "((" + plage + ") OR (" + r + " IS NULL) OR (" + r + " = \"\") OR (" + r + " = \"   \"))";
  std::string comptes;
  for (const TFourchette& b : bornes)
    comptes += std::string(comptes.empty() ? "" : " OR ") + "((COMPTE.CPT_CODE >= " + LitReg(b.Deb) + ") AND (COMPTE.CPT_CODE <= " +
               LitReg(b.Fin) + "))";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT DISTINCT CPT_REGROUP_EC FROM COMPTE WHERE " + condition + " AND (" + comptes + ") ORDER BY CPT_REGROUP_EC");
  // DISTINCT can return the stored forms of "no code" as separate rows. The set merges them into
  // one entry of three spaces, which sorts ahead of letters and digits.
  std::set<std::string> codes;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string c = Trim(TexteReg(*q, "CPT_REGROUP_EC"));
    codes.insert(c.empty() ? std::string("   ") : c);
  }
  return {codes.begin(), codes.end()};
}

// Creates the empty result table, appends one balance per grouping code, deletes the rows the
// account choice rules out, then adds the VAT regime and the review marks. The recap and the final
// count read the finished table, so they come last. Returns whether there is a row to print.
bool TEditionBalanceRegroupement::AfficherFeuille() {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  {
    // The empty table, keyed on the grouping code.
    TCreationTableBalArc vide;
    vide.NomTable = TableBalReg;
    vide.SetPeriodes(TPeriodes{});
    // Conversion to MonnaieBalRg is left to the print bands, which call Convertir on the stored
    // amounts.
    vide.MonnaieBal = 'N';
    vide.ExclureJnxODS = ExclureJnxSituInv;
    vide.PrimaryKeyAvecRegroupEC = true;
    vide.GestionSansAttente = true;
    vide.Executer();
  }
  // Read before the loop because the wait window needs the number of codes as its maximum.
  const std::vector<std::string> codes = CodesRegroupement();
  {
    TCreationTableBalArc creation;
    creation.NomTable = TableBalCptRegroup;
    creation.GestionSansAttente = true;
    creation.CreerCptBenefice = false;
    creation.SetPeriodes(PeriodeBalRg);
    // FourchetteCompte selects the accounts of each balance, while CompteCDeb and the other bounds
    // serve to select the codes.
    creation.SetFourchettes(FourchetteCompte);
    creation.CollectifsG = CollectifG;
    creation.DetailCF = true;
    creation.CollectifsCF = false;
    creation.MonnaieBal = 'N';
    if (Analytique != "#") creation.SetNiveauAnalytique(Analytique);
    creation.ExclureJnxODS = ExclureJnxSituInv;
    // The steps are logged once here, because logging is switched off during the loop that repeats
    // them for each code.
    if (KELLog::EstActive()) {
      for (const char* l : {"Création table Temp : TMP_BAL_CPT_REGROUP", "Création index PrimaryKey : CPT_CATEG, CPT_CODE)",
                            "Création index REGROUP_EC_CATEG_CODE : CPT_REGROUP_EC, CPT_CATEG, CPT_CODE)",
                            "Création index CYC_CATEG_CODE : CYC_CODE, CPT_CATEG, CPT_CODE)",
                            "Série d'AjouterEnreg et ValiderEnreg sur TMP_BALREG"})
        KELLog::Ecrire("TFormEditionBalanceRegroupement.AttenteChargementRegroupementSurTraitement", l);
    }
    // The state is saved before logging is switched off, so that it can be restored on both ways
    // out.
    const bool trace = KELLog::EstActive();
    KELLog::Desactiver();
    try {
      // One balance per grouping code, behind the wait window that moves by code.
      TAttente attente("AttenteChargementRegroupement");
      attente.SetTitre("Patientez");
      attente.SetValeurMax(static_cast<int>(codes.size()));
      // The handler refers to local variables, which is sound because Executer runs below, inside
      // their scope.
      attente.SurTraitement = [&](TAttente* A) {
        int position = 0;
        for (const std::string& code : codes) {
          // The same settings serve for each code; only the grouping changes between two runs.
          creation.Regroupement = code;
          creation.Executer();
          DataModuleBDDCommun().RafraichirDBTemp();
          // The stamping and the copy of one code are committed together.
          TTransactionEcriture bloc(temp);
          // Gives each row the code it was computed for. Rows without a grouping thus carry three
          // spaces, whatever form the account had.
          KELBdd::ExecuterSQL(temp, Format("UPDATE %s SET CPT_REGROUP_EC = %s", TableBalCptRegroup, LitReg(code)));
          // SELECT * requires both tables to have matching columns, which is why BAL_REV and
          // TYPE_TVA are added after the loop.
          KELBdd::ExecuterSQL(temp, Format("INSERT INTO %s SELECT * FROM %s", TableBalReg, TableBalCptRegroup));
          bloc.Valider();
          // The handler also accepts a call without a window, in which case no progress is shown.
          if (A != nullptr) A->SetPosition(++position);
        }
      };
      attente.Executer();
    } catch (...) {
      // Restores logging before the exception goes on; otherwise it would stay off after a failed
      // load.
      KELLog::DefinirSiActive(trace);
      throw;
    }
    KELLog::DefinirSiActive(trace);
  }
  KELBdd::DetruireTableTemp(temp, TableBalCptRegroup);
  // Null has its own test, because in SQL a comparison of null with 0 is not true.
  auto nul = [](const char* c) { return Format("((%s IS NULL) OR (%s = 0))", c, c); };
  // This part applies in each mode: a row with no movement in period 0 and no balance in period 1
  // is deleted.
  std::string suppression = nul("DEB_PER0") + " AND " + nul("CRE_PER0") + " AND " + nul("SOLDE_PER1");
  // Also deletes the accounts whose period 0 balance is zero. One with 100 debit and 100 credit
  // goes here, but stays when TTousComptes is chosen.
  if (CompteSolde == TComptesSoldeN) suppression = "(" + suppression + ") OR " + nul("SOLDE_PER0");
  // Deletes only when both balances are zero: the same account with a balance of 50 in period 1 is
  // kept here, whereas TComptesSoldeN deletes it.
  if (CompteSolde == TComptesSoldeNNM1) suppression = "(" + suppression + ") OR (" + nul("SOLDE_PER0") + " AND " + nul("SOLDE_PER1") + ")";
  KELBdd::ExecuterSQL(temp, Format("DELETE FROM %s WHERE %s", TableBalReg, suppression));
  for (const char* colonne : {"BAL_REV TEXT(1)", "TYPE_TVA TEXT(1)"})
    KELBdd::ExecuterSQL(temp, std::string("ALTER TABLE ") + TableBalReg + " ADD COLUMN " + colonne);
  DataModuleBDDCommun().RafraichirDBTemp();
  if (TotTVA) {
    // "D" is the starting value for each row; the updates below change to "E" the accounts marked
    // so. General accounts are outside that query and keep "D".
    KELBdd::ExecuterSQL(temp, Format("UPDATE %s SET TYPE_TVA = \"D\"", TableBalReg));
    // The codes are kept by category because the update matches on category and code together.
    std::map<std::string, std::vector<std::string>> parCategorie;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_CATEG, CPT_CODE FROM COMPTE WHERE (CPT_TYPE_TVA = \"E\") AND (CPT_CATEG <> \"G\") ORDER BY "
                       "CPT_CATEG, CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) parCategorie[Trim(TexteReg(*q, "CPT_CATEG"))].push_back(Trim(TexteReg(*q, "CPT_CODE")));
    TTransactionEcriture bloc(temp);
    for (const auto& [categ, liste] : parCategorie) {
      // At most 100 codes per statement.
      for (size_t i = 0; i < liste.size(); i += 100) {
        std::string in;
        // 250 codes give the slices 0 to 99, 100 to 199 and 200 to 249, hence three statements.
        for (size_t k = i; k < std::min(liste.size(), i + 100); ++k) in += (in.empty() ? "" : ", ") + LitReg(liste[k]);
        KELBdd::ExecuterSQL(temp, Format("UPDATE %s SET TYPE_TVA = \"E\" WHERE (CPT_CATEG = %s) AND (CPT_CODE IN (%s))", TableBalReg,
                                         LitReg(categ), in));
      }
    }
    bloc.Valider();
  }
  {
    std::map<std::string, std::string> revisions;
    std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, BAL_REV FROM BALANCE");
    // If an account has several rows in BALANCE, the last one read gives the mark.
    for (b->First(); !b->Eof(); b->Next()) revisions[Trim(TexteReg(*b, "CPT_CODE"))] = TexteReg(*b, "BAL_REV");
    // Distinct codes: an account that appears under several grouping codes is handled once.
    std::set<std::string> presents;
    std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(temp, Format("SELECT DISTINCT CPT_CODE FROM %s", TableBalReg));
    for (t->First(); !t->Eof(); t->Next()) presents.insert(Trim(TexteReg(*t, "CPT_CODE")));
    // Closes the query on the table before the updates below write to it.
    t.reset();
    // The review marks behind the second wait window, moving by row.
    TAttente attente("AttenteBalRev");
    attente.SetTitre("Patientez");
    attente.SetValeurMax(static_cast<int>(presents.size()));
    attente.SurTraitement = [&](TAttente* A) {
      TTransactionEcriture bloc(temp);
      int position = 0;
      for (const std::string& code : presents) {
        // Moves before the test below, so the bar reaches its maximum even when accounts have no
        // mark.
        if (A != nullptr) A->SetPosition(++position);
        const auto it = revisions.find(code);
        // BAL_REV then stays null, which TexteReg reads as an empty mark.
        if (it == revisions.end()) continue;
        // The condition has no grouping code, so the mark reaches the rows of the account under
        // each of its groupings.
        KELBdd::ExecuterSQL(temp, Format("UPDATE %s SET BAL_REV = %s WHERE CPT_CODE = %s", TableBalReg, LitReg(it->second), LitReg(code)));
      }
      bloc.Valider();
    };
    attente.Executer();
  }
  DataModuleBDDCommun().RafraichirDBTemp();
  // Runs after the deletions, so the recap adds up the same rows as the detailed print. The
  // currency and periods are copied for its page header.
  if (Recap) {
    TRecapBalanceRegroupement& recap = RecapBalance();
    recap.MonnaieBal = MonnaieBalRg, recap.PeriodeBal = PeriodeBalRg;
    recap.ChargementRecap();
  }
  // Counted after the deletions, as these may have emptied the table.
  std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(temp, Format("SELECT COUNT(*) AS NB FROM %s", TableBalReg));
  const bool lignes = !n->IsEmpty() && n->FieldByName("NB").AsInteger() > 0;
  if (!lignes && AfficherMessage)
    KelMessageDlg::Afficher("Aucune balance par code de regroupement à éditer !", mtInformation, mbOKSeul);
  return lignes;
}

// Created on first use and owned by this edition. It refers back to the edition, whose sections it
// prints.
TRecapBalanceRegroupement& TEditionBalanceRegroupement::RecapBalance() {
  if (!FRecap) FRecap = std::make_unique<TRecapBalanceRegroupement>(*this);
  return *FRecap;
}

// ---- The print ----------------------------------------------------------------------------------------------------

struct TEditionBalanceRegroupement::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  // Class and VAT totals: cumulative debit, credit, debit balances, credit balances, comparison.
  Currency Classe[5], Tva[5];
  // Grouping table: balance sheet, management, cumulative.
  Currency Groupe[3][5];
  // Set by the footer of a class of category "G". The grouping footer prints its table only if
  // this is set.
  bool AvecGeneraux = false;
  // (grouping, category, class) present, in the print order.
  std::vector<std::tuple<std::string, std::string, std::string>> Classes;
  // Keys of the last row handled. Footers print once the next row has been read, so they use these
  // instead of the table.
  std::string Code, Categ, Compte, TypeTva;
};

namespace {

// The group bands start a new group at each change of value, so rows of one group must follow each
// other. With VAT totals, TYPE_TVA comes before the account to keep each regime together. The
// print and the CSV share this order.
std::string OrdreBalReg(bool TotTVA) {
  return TotTVA ? "CPT_CATEG, CPT_REGROUP_EC, TYPE_TVA, CPT_CODE" : "CPT_REGROUP_EC, CPT_CATEG, CPT_CODE";
}

}  // namespace

// Builds the bands once. Three nested groups split the rows by grouping code, class and VAT
// regime. The detail adds to the totals of each level, and the footers convert and print them.
void TEditionBalanceRegroupement::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepBalanceRegroupement",
                                    "Edition de la balance par code regroupement");
  TQuickRep& r = s.Rapport;
  // Reads the table once in advance to list the classes in print order, which the class footer
  // uses to look at the class that follows.
  r.BeforePrint = [this, &s](TQuickRep& Rapport) {
    s.Table = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                   Format("SELECT * FROM %s ORDER BY %s", TableBalReg, OrdreBalReg(TotTVA)));
    Rapport.DataSet = s.Table.get();
    s.Classes.clear();
    for (s.Table->First(); !s.Table->Eof(); s.Table->Next()) {
      const std::string code = TexteReg(*s.Table, "CPT_CODE");
      auto cle = std::tuple{TexteReg(*s.Table, "CPT_REGROUP_EC"), TexteReg(*s.Table, "CPT_CATEG"), code.substr(0, 1)};
      // Only the last key is compared, which is enough as equal keys follow each other in the sort
      // order.
      if (s.Classes.empty() || s.Classes.back() != cle) s.Classes.push_back(cle);
    }
    // The reading above ended on the last row, so the report is put back on the first one.
    s.Table->First();
  };
  // Called by the page header and the detail, and by neither of the footers, for which the table
  // is already on the next row.
  auto courant = [&s] {
    s.Code = TexteReg(*s.Table, "CPT_REGROUP_EC"), s.Categ = TexteReg(*s.Table, "CPT_CATEG"), s.Compte = Trim(TexteReg(*s.Table, "CPT_CODE"));
  };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  e.Height = 34;
  const TEnteteReg entete = EnteteReg(e, "");
  TQRLabel& titre = *static_cast<TQRLabel*>(e.Trouver("QRLabelTitre"));
  TQRLabel& regroupement = EtiquetteEdition(e, "QRLabelRegroupement", 0, 22, 120);
  regroupement.Font.Style = fsGras;
  // The column titles move down by 4, from 23 to 27 and from 27 to 31, to make room for the
  // grouping line at 22.
  for (TQRPrintable* p : {e.Trouver("QRLabelCumul"), e.Trouver("QRLabelRev"), static_cast<TQRPrintable*>(entete.TitreSolde)}) p->Top = 27;
  for (const char* nom : {"QRLabelDebit", "QRLabelCredit", "QRLabelCompte", "QRLabelIntitule", "QRLabelDebiteur", "QRLabelCrediteur"})
    e.Trouver(nom)->Top = 31;
  e.Trouver("QRLabelRev")->Top = 31;
  entete.TitreComparaison->Top = 31;
  auto& trait = e.Ajouter<TQRShape>("QRShapeBas");
  trait.Shape = TQRShapeType::qrsHorLine, trait.Left = 0, trait.Top = 33.6, trait.Width = 190, trait.Height = 0.2;
  e.BeforePrint = [&, entete, courant, this](TQRCustomBand&, bool&) {
    // The header prints before the first detail of its page, so it has to read the keys itself.
    courant();
    RemplirEnteteReg(entete, MonnaieBalRg, PeriodeBalRg, Section1, Section2, Section3);
    trait.Enabled = !TotTVA;
    const std::string code = Trim(s.Code);
    regroupement.Caption = code.empty() ? "Aucun regroupement" : "Regroupement  " + code + " - " + LibelleRegroupement(code);
    // One title can cover the page because, without VAT totals, customers, suppliers and general
    // accounts start on separate pages.
    const char c = s.Compte.empty() ? ' ' : s.Compte[0];
    titre.Caption = c == 'C'   ? "Edition de la balance des clients par code regroupement"
                    : c == 'F' ? "Edition de la balance des fournisseurs par code regroupement"
                               : "Edition de la balance des généraux par code regroupement";
  };

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRegroupement");
  groupe.Height = 0.1;
  groupe.ForceNewPage = true;
  groupe.Expression = [&s] { return TexteReg(*s.Table, "CPT_REGROUP_EC"); };
  // The cleared amounts are the three lines of the grouping footer, which start again with each
  // code.
  groupe.BeforePrint = [&s](TQRCustomBand&, bool&) {
    for (auto& l : s.Groupe)
      for (Currency& m : l) m = Currency();
    s.AvecGeneraux = false;
  };
  auto& classe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupClasse");
  classe.Height = 0.1;
  classe.Expression = [&s] { return Trim(TexteReg(*s.Table, "CPT_CODE")).substr(0, 1); };
  classe.BeforePrint = [&s](TQRCustomBand&, bool&) {
    for (Currency& m : s.Classe) m = Currency();
  };
  // The group exists even without VAT totals. TYPE_TVA is then null in each row, so it makes no
  // extra break, and its header and footer are not printed.
  auto& tva = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupTVA");
  tva.Height = 5;
  TQRLabel& titreTva = EtiquetteEdition(tva, "QRLabelTVA", 58, 0.5, 100);
  titreTva.Font.Style = fsGras;
  tva.Expression = [&s] { return TexteReg(*s.Table, "TYPE_TVA"); };
  tva.BeforePrint = [&, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = TotTVA;
    // Also done when the band is not printed, since the detail adds to these totals in both cases.
    for (Currency& m : s.Tva) m = Currency();
    // The footer prints once the next row is read: it takes the regime from here.
    s.TypeTva = TexteReg(*s.Table, "TYPE_TVA");
    titreTva.Caption = s.TypeTva == "E" ? "TVA sur les encaissements " : "TVA sur les débits ";
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  d.Height = 4.2;
  TQRLabel& deb = EtiquetteEdition(d, "QRLabelDebPer0", 0, 0.2, 27, "", taDroite);
  TQRLabel& cre = EtiquetteEdition(d, "QRLabelCrePer0", 29, 0.2, 27, "", taDroite);
  TQRLabel& compte = EtiquetteEdition(d, "QRLabelCompteDetail", 58, 0.2, 25);
  TQRLabel& lib = EtiquetteEdition(d, "QRLabelLibDetail", 84, 0.2, 40);
  TQRLabel& rev = EtiquetteEdition(d, "QRLabelRevDetail", 124, 0.2, 6);
  TQRLabel& debiteur = EtiquetteEdition(d, "QRLabelDebiteurDetail", 131, 0.2, 19, "", taDroite);
  TQRLabel& crediteur = EtiquetteEdition(d, "QRLabelCrediteurDetail", 151, 0.2, 19, "", taDroite);
  TQRLabel& comparaison = EtiquetteEdition(d, "QRLabelComparaisonDetail", 171, 0.2, 19, "", taDroite);
  // Prints one account and adds its stored amounts to the totals. Conversion applies to the
  // printed text alone.
  d.BeforePrint = [&, courant, this](TQRCustomBand&, bool&) {
    TKELQuery& t = *s.Table;
    courant();
    const Currency dd = MontantReg(t, "DEB_PER0"), cc = MontantReg(t, "CRE_PER0"), solde = MontantReg(t, "SOLDE_PER0"),
                   comp = MontantReg(t, "SOLDE_PER1");
    // Without a comparison period, the date of the printed period decides the conversion of the
    // comparison column.
    const TDateTime p0 = PeriodeBalRg[0].Deb, p1 = PeriodeBalRg[1].Deb != 0 ? PeriodeBalRg[1].Deb : p0;
    deb.Caption = MontantOuVideReg(Convertir(dd, MonnaieBalRg, p0));
    cre.Caption = MontantOuVideReg(Convertir(cc, MonnaieBalRg, p0));
    compte.Caption = s.Compte;
    lib.Caption = RendreInsecable(TexteReg(t, "CPT_LIB"));
    rev.Caption = TexteReg(t, "BAL_REV");
    // A balance of -250 leaves the debit cell empty and prints 250 as a credit. A zero balance
    // leaves both empty.
    debiteur.Caption = solde > Currency() ? MontantOuVideReg(Convertir(solde, MonnaieBalRg, p0)) : "";
    crediteur.Caption = solde > Currency() ? "" : MontantOuVideReg(Convertir(Absolu(solde), MonnaieBalRg, p0));
    comparaison.Caption = MontantOuVideReg(Convertir(comp, MonnaieBalRg, p1));
    // The order matches the arrays of TRapport and the cells filled by remplirTotal: debit,
    // credit, debit balance, credit balance, comparison.
    const Currency v[5] = {dd, cc, solde > Currency() ? solde : Currency(), solde > Currency() ? Currency() : Absolu(solde), comp};
    for (int i = 0; i < 5; ++i) s.Classe[i] += v[i], s.Tva[i] += v[i];
    const char c = s.Compte.empty() ? ' ' : s.Compte[0];
    // Customer and supplier codes start with a letter, so they stay out of the grouping table.
    if (c >= '0' && c <= '9') {
      // Classes 6 and 7 go to the management line and the other digits to the balance sheet. The
      // cumulative line is filled by the class footer.
      const int ligne = c == '6' || c == '7' ? 1 : 0;
      for (int i = 0; i < 5; ++i) s.Groupe[ligne][i] += v[i];
    }
  };

  // Totals: two rows (cumulative and balances, then the differences and the comparison).
  auto lignesTotal = [](TQRCustomBand& Bande, const std::string& Prefixe) {
    // Index 0 is the label, 1 to 4 the first row, 5 to 8 the differences under them and 9 the
    // comparison. The size of the list at each step gives the number in the label's name.
    std::vector<TQRLabel*> l;
    l.push_back(&EtiquetteEdition(Bande, Prefixe + "Libelle", 58, 0.5, 66));
    for (const auto& [x, y] : {std::pair{0.0, 0.5}, {29.0, 0.5}, {131.0, 0.5}, {151.0, 0.5}, {0.0, 5.0}, {29.0, 5.0}, {131.0, 5.0},
                               {151.0, 5.0}, {171.0, 5.0}})
      l.push_back(&EtiquetteEdition(Bande, Prefixe + Format("%d", static_cast<int>(l.size())), x, y, x == 171.0 ? 19.0 : x >= 131 ? 19.0 : 27.0,
                            "", taDroite));
    for (TQRLabel* t : l) t->Font.Style = fsGras;
    return l;
  };
  // Fills the ten cells made by lignesTotal from five amounts. When Convertis is false they are
  // printed as stored.
  auto remplirTotal = [this](const std::vector<TQRLabel*>& l, const std::string& Libelle, const Currency* v, bool Convertis,
                             TDateTime Date) {
    auto conv = [&](Currency m) { return Convertis ? Convertir(m, MonnaieBalRg, Date) : m; };
    l[0]->Caption = Libelle;
    for (int i = 0; i < 4; ++i) l[1 + i]->Caption = MontantOuVideReg(conv(v[i]));
    // The second row shows each difference on one side: 1000 debit and 400 credit print 600 under
    // debit and leave the credit cell empty.
    const Currency cumul = v[0] - v[1], soldes = v[2] - v[3];
    l[5]->Caption = cumul > Currency() ? MontantOuVideReg(conv(cumul)) : "";
    l[6]->Caption = cumul > Currency() ? "" : MontantOuVideReg(conv(Absolu(cumul)));
    l[7]->Caption = soldes > Currency() ? MontantOuVideReg(conv(soldes)) : "";
    l[8]->Caption = soldes > Currency() ? "" : MontantOuVideReg(conv(Absolu(soldes)));
    l[9]->Caption = MontantOuVideReg(conv(v[4]));
  };

  TQRCustomBand& piedTva = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedTVA");
  piedTva.Height = 10;
  tva.FooterBand = &piedTva;
  const std::vector<TQRLabel*> lTva = lignesTotal(piedTva, "QRLabelTotTVA");
  // The label list and remplirTotal are local to ConstruireRapport, so the handler takes copies of
  // them.
  piedTva.BeforePrint = [&, lTva, remplirTotal, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = TotTVA;
    // The regime comes from the group header, because the table may already be on a row of the
    // other regime.
    const bool enc = s.TypeTva == "E";
    remplirTotal(lTva, enc ? "Total de la TVA sur les encaissements " : "Total de la TVA sur les débits ", s.Tva, true, PeriodeBalRg[0].Deb);
  };
  TQRCustomBand& piedClasse = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedClasse");
  piedClasse.Height = 10;
  classe.FooterBand = &piedClasse;
  const std::vector<TQRLabel*> lClasse = lignesTotal(piedClasse, "QRLabelTotClasse");
  piedClasse.BeforePrint = [&, lClasse, remplirTotal, this](TQRCustomBand&, bool&) {
    const char c = s.Compte.empty() ? ' ' : s.Compte[0];
    const std::string libelle = c == '0'   ? "Total collectifs"
                                : c == 'C' ? "Total clients"
                                : c == 'F' ? "Total fournisseurs"
                                           : "Total Classe " + std::string(1, c);
    remplirTotal(lClasse, libelle, s.Classe, true, PeriodeBalRg[0].Deb);
    // Classes of category "G" feed the cumulative line and make the grouping footer print.
    if (s.Categ == "G") {
      for (int i = 0; i < 5; ++i) s.Groupe[2][i] += s.Classe[i];
      s.AvecGeneraux = true;
    }
  };
  // Decides whether the class that follows opens a new page, once the footer of the current one is
  // printed.
  piedClasse.AfterPrint = [&, this](TQRCustomBand&, bool) {
    if (TotTVA) return;
    // The customers, the suppliers and the general accounts of a grouping code each start their page.
    const char c = s.Compte.empty() ? ' ' : s.Compte[0];
    bool saut = false;
    // Finds the current grouping and class in the list made before printing, then looks at the
    // entry after it.
    for (size_t i = 0; i + 1 < s.Classes.size(); ++i) {
      if (std::get<0>(s.Classes[i]) != s.Code || std::get<2>(s.Classes[i]) != std::string(1, c)) continue;
      const auto& suivante = s.Classes[i + 1];
      // A new grouping code already starts a page through its own group band.
      if (std::get<0>(suivante) != s.Code) break;
      const char n = std::get<2>(suivante).empty() ? ' ' : std::get<2>(suivante)[0];
      const bool chiffre = c >= '0' && c <= '9', suivanteChiffre = n >= '0' && n <= '9';
      // From "C" to "F" or from "F" to "4" a page starts; from "4" to "6" the general accounts go
      // on together.
      saut = c == 'C' || c == 'F' || (chiffre && !suivanteChiffre);
      break;
    }
    // Assigned in both cases, so that a break asked for by an earlier class does not stay in
    // force.
    classe.ForceNewPage = saut;
  };
  TQRCustomBand& piedGroupe = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedRegroupement");
  piedGroupe.Height = 30;
  groupe.FooterBand = &piedGroupe;
  const std::vector<TQRLabel*> lBilan = lignesTotal(piedGroupe, "QRLabelTotBilan");
  std::vector<TQRLabel*> lGestion = lignesTotal(piedGroupe, "QRLabelTotGestion");
  std::vector<TQRLabel*> lCumul = lignesTotal(piedGroupe, "QRLabelTotCumul");
  // Each block of totals takes 10, so the second and third move down by 10 and 20 to fill the
  // band's 30.
  for (TQRLabel* l : lGestion) l->Top += 10;
  for (TQRLabel* l : lCumul) l->Top += 20;
  piedGroupe.BeforePrint = [&, lBilan, lGestion, lCumul, remplirTotal, this](TQRCustomBand&, bool& Imprimer) {
    // A grouping that holds customers or suppliers alone has no summary table.
    Imprimer = s.AvecGeneraux;
    if (!Imprimer) return;
    remplirTotal(lBilan, "Total Bilan", s.Groupe[0], true, PeriodeBalRg[0].Deb);
    remplirTotal(lGestion, "Total Gestion", s.Groupe[1], MonnaieBalRg != MonnaieDossier(), DebutExercice());
    remplirTotal(lCumul, "Total Cumulé", s.Groupe[2], true, PeriodeBalRg[0].Deb);
    s.AvecGeneraux = false;
  };
  PiedPageReg(r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand"));
}

// Built on first use. The table is read at each print, so a reload needs no new report.
TQuickRep& TEditionBalanceRegroupement::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

// ---- CSV ---------------------------------------------------------------------------------------------------------

std::string TEditionBalanceRegroupement::ExporterCSV() {
  // Accounts flagged as collective are left out of both the lines and the totals of the export.
  std::set<std::string> collectifs;
  {
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_COL = TRUE");
    for (c->First(); !c->Eof(); c->Next()) collectifs.insert(Trim(TexteReg(*c, "CPT_CODE")));
  }
  TQRExportCSV csv(0);
  std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                      Format("SELECT * FROM %s ORDER BY %s", TableBalReg, OrdreBalReg(TotTVA)));
  bool premier = true;
  std::string code;
  Currency d, c, comp;
  // Writes the total line of the current code, then clears the sums for the next one. Amounts are
  // exported as stored, without conversion.
  auto total = [&](bool Dernier) {
    const std::string nom = Trim(code).empty() ? std::string("Total;NON AFFECTE") : (Dernier ? "Total;Regroupement " : "Total;regroupement ") + Trim(code);
    std::vector<std::string> champs;
    size_t p = 0;
    // Splits the text at the semicolons into cells: "Total;Regroupement A" gives "Total" and
    // "Regroupement A".
    while (true) {
      const size_t f = nom.find(';', p);
      champs.push_back(nom.substr(p, f == std::string::npos ? std::string::npos : f - p));
      if (f == std::string::npos) break;
      p = f + 1;
    }
    if (Trim(code).empty()) champs.push_back("");
    for (Currency m : {d, c, comp}) champs.push_back(TQRExportCSV::MontantDeuxDecimales(m));
    csv.AjouterLigne(champs);
    d = c = comp = Currency();
  };
  // Rows without a grouping code get the heading "NA", "NON AFFECTE" instead of a code and its
  // label.
  auto entete = [&](const std::string& Code) {
    if (Trim(Code).empty())
      csv.AjouterLigne({"NA", "NON AFFECTE"});
    else
      csv.AjouterLigne({Trim(Code), LibelleRegroupement(Code)});
  };
  for (t->First(); !t->Eof(); t->Next()) {
    const std::string compte = Trim(TexteReg(*t, "CPT_CODE"));
    // Skipped before the change of code is tested, so a code that holds collective accounts alone
    // gets neither heading nor total.
    if (collectifs.count(compte)) continue;
    const std::string ligneCode = TexteReg(*t, "CPT_REGROUP_EC");
    if (premier) {
      entete(ligneCode);
      premier = false;
    } else if (Trim(ligneCode) != Trim(code)) {
      // The total must be written while code still names the previous grouping; it is replaced a
      // few lines below.
      total(false);
      entete(ligneCode);
    }
    code = ligneCode;
    const Currency dd = MontantReg(*t, "DEB_PER0"), cc = MontantReg(*t, "CRE_PER0"), s1 = MontantReg(*t, "SOLDE_PER1");
    d += dd, c += cc, comp += s1;
    csv.AjouterLigne({compte, TexteReg(*t, "CPT_LIB"), TQRExportCSV::MontantDeuxDecimales(dd), TQRExportCSV::MontantDeuxDecimales(cc), TQRExportCSV::MontantDeuxDecimales(s1)});
  }
  // Closes the last grouping. With no exported row there is no heading, and so no total either.
  if (!premier) total(true);
  std::string titre = QuickRep().ReportTitle;
  // The title becomes the file name, where a slash would be taken as a folder separator.
  for (char& ch : titre)
    if (ch == '/') ch = '-';
  if (!csv.EcrireFichier(titre)) return std::string();
  return TQRExportCSV::CheminFichier(titre);
}

// ---- The recap ---------------------------------------------------------------------------------------------------

struct TRecapBalanceRegroupement::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  // Sums of the balances by side, added up line by line. They cannot come from the column totals:
  // balances of +600 and -200 give 600 and 200 here, while the totals would show only 400.
  Currency Debiteurs, Crediteurs;
};

// Only a reference is kept, so the edition must outlive its recap.
TRecapBalanceRegroupement::TRecapBalanceRegroupement(TEditionBalanceRegroupement& Edition) : FEdition(Edition) {}
TRecapBalanceRegroupement::~TRecapBalanceRegroupement() = default;

// Rebuilds TMP_REGRPT with one row per grouping code, taken from the rows that TMP_BALREG holds at
// that moment.
void TRecapBalanceRegroupement::ChargementRecap() {
  // The query of an earlier print is closed, and the report's pointer to it cleared, before its
  // table is dropped.
  if (FRapport) FRapport->Table.reset(), FRapport->Rapport.DataSet = nullptr;
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(temp, "TMP_REGRPT");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REGRPT (CODE_REGRPT TEXT(20), DEB0 DOUBLE, CRE0 DOUBLE, DEB1 DOUBLE, CRE1 DOUBLE)");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_REGRPT(CODE_REGRPT) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
  std::string condition;
  // Each option adds its own " AND" part, and the constant (1 = 1) in the query keeps the clause
  // valid when neither is set.
  if (CptFourn) condition += " AND (CPT_CODE <> \"40\")";
  if (CptClients) condition += " AND (CPT_CODE <> \"41\")";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      temp, "SELECT CPT_CODE, CPT_LIB, CPT_REGROUP_EC, DEB_PER0, CRE_PER0, DEB_PER1, CRE_PER1 FROM TMP_BALREG WHERE (1 = 1)" + condition +
                " ORDER BY CPT_REGROUP_EC");
  // One entry per code: debit and credit of period 0, then debit and credit of period 1.
  std::vector<std::pair<std::string, std::array<Currency, 4>>> lignes;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = TexteReg(*q, "CPT_REGROUP_EC");
    // Comparing with the last entry is enough because the query sorts by code. An unsorted read
    // would repeat a code, which the primary key refuses.
    if (lignes.empty() || lignes.back().first != code) lignes.push_back({code, {}});
    auto& s = lignes.back().second;
    s[0] += MontantReg(*q, "DEB_PER0"), s[1] += MontantReg(*q, "CRE_PER0"), s[2] += MontantReg(*q, "DEB_PER1"),
        s[3] += MontantReg(*q, "CRE_PER1");
  }
  // The reading ends before the inserts into the same database start.
  q.reset();
  TTransactionEcriture bloc(temp);
  for (const auto& [code, s] : lignes)
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_REGRPT (CODE_REGRPT, DEB0, CRE0, DEB1, CRE1) VALUES (%s, %s, %s, %s, %s)",
                                     LitReg(code), KELValSQL::Monnaie(s[0]), KELValSQL::Monnaie(s[1]), KELValSQL::Monnaie(s[2]),
                                     KELValSQL::Monnaie(s[3])));
  bloc.Valider();
}

// Builds the report on the first call and returns the same one afterwards.
TQuickRep& TRecapBalanceRegroupement::QuickRep() {
  if (FRapport) return FRapport->Rapport;
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepRecapBalanceRegroupement",
                                    "Récapitulation de la balance par code regroupement");
  TQuickRep& r = s.Rapport;
  // The detail band adds to the two sums, so they restart at each print. The query is opened again
  // to read the rows of the last ChargementRecap.
  r.BeforePrint = [&s](TQuickRep& Rapport) {
    s.Debiteurs = s.Crediteurs = Currency();
    s.Table = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_REGRPT ORDER BY CODE_REGRPT");
    Rapport.DataSet = s.Table.get();
  };
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  e.Height = 34;
  const TEnteteReg entete = EnteteReg(e, "Récapitulation de la balance par code regroupement");
  TQRLabel& cabinet = EtiquetteEdition(e, "QRLabelCabinetEntete", 120, 0, 70, "", taDroite);
  // The shared header also creates the account titles, which have no use on a page with one line
  // per grouping.
  for (const char* nom : {"QRLabelCompte", "QRLabelIntitule", "QRLabelRev"}) e.Trouver(nom)->Enabled = false;
  // The currency and periods are the copies set by the edition when it loads; the sections are
  // read from the edition itself.
  e.BeforePrint = [&, entete, this](TQRCustomBand&, bool&) {
    cabinet.Caption = RaisonSocialeCabinet();
    RemplirEnteteReg(entete, MonnaieBal, PeriodeBal, FEdition.Section1, FEdition.Section2, FEdition.Section3);
  };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  d.Height = 4.5;
  TQRLabel& lib = EtiquetteEdition(d, "QRLabelRegroupementRecap", 58, 0.2, 70);
  TQRLabel& deb = EtiquetteEdition(d, "QRLabelDeb0", 0, 0.2, 27, "", taDroite);
  TQRLabel& cre = EtiquetteEdition(d, "QRLabelCre0", 29, 0.2, 27, "", taDroite);
  TQRLabel& debiteur = EtiquetteEdition(d, "QRLabelDebiteurRecap", 131, 0.2, 19, "", taDroite);
  TQRLabel& crediteur = EtiquetteEdition(d, "QRLabelCrediteurRecap", 151, 0.2, 19, "", taDroite);
  TQRLabel& comparaison = EtiquetteEdition(d, "QRLabelComparaisonRecap", 171, 0.2, 19, "", taDroite);
  d.BeforePrint = [&](TQRCustomBand&, bool&) {
    TKELQuery& t = *s.Table;
    const std::string code = Trim(TexteReg(t, "CODE_REGRPT"));
    lib.Caption = code.empty() ? "Aucun regroupement" : "Regroupement  " + code;
    // The balance is that of the whole grouping: debits of 900 and credits of 650 give one debit
    // balance of 250.
    const Currency d0 = MontantReg(t, "DEB0"), c0 = MontantReg(t, "CRE0"), solde = d0 - c0;
    deb.Caption = MontantOuVideReg(d0), cre.Caption = MontantOuVideReg(c0);
    debiteur.Caption = solde > Currency() ? MontantOuVideReg(solde) : "";
    crediteur.Caption = solde > Currency() ? "" : MontantOuVideReg(Absolu(solde));
    // Each grouping counts on one side only. A zero balance takes the second branch, where it adds
    // nothing.
    if (solde > Currency())
      s.Debiteurs += solde;
    else
      s.Crediteurs += Absolu(solde);
    // The comparison has a single column, so a credit balance keeps its negative sign.
    comparaison.Caption = MontantOuVideReg(MontantReg(t, "DEB1") - MontantReg(t, "CRE1"));
  };
  TQRCustomBand& total = r.AjouterBande(TQRBandType::rbSummary, "SummaryBand");
  total.Height = 6;
  TQRLabel& libTotal = EtiquetteEdition(total, "QRLabelTotalBalance", 58, 1, 70, "Total balance");
  TQRLabel& tDeb = EtiquetteEdition(total, "QRLabelTotalDeb0", 0, 1, 27, "", taDroite);
  TQRLabel& tCre = EtiquetteEdition(total, "QRLabelTotalCre0", 29, 1, 27, "", taDroite);
  TQRLabel& tDebiteur = EtiquetteEdition(total, "QRLabelTotalDebiteur", 131, 1, 19, "", taDroite);
  TQRLabel& tCrediteur = EtiquetteEdition(total, "QRLabelTotalCrediteur", 151, 1, 19, "", taDroite);
  TQRLabel& tComparaison = EtiquetteEdition(total, "QRLabelTotalComparaison", 171, 1, 19, "", taDroite);
  for (TQRLabel* l : {&libTotal, &tDeb, &tCre, &tDebiteur, &tCrediteur, &tComparaison}) l->Font.Style = fsGras;
  total.BeforePrint = [&](TQRCustomBand&, bool&) {
    // Debits, credits and the comparison are summed by the database, while the two balance columns
    // come from the sums kept by the detail band.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(), "SELECT SUM(DEB0) AS D0, SUM(CRE0) AS C0, SUM(DEB1) AS D1, SUM(CRE1) AS C1 FROM TMP_REGRPT");
    // With an empty table the sums are null, which MontantReg reads as zero and the cell shows as
    // blank.
    tDeb.Caption = MontantOuVideReg(MontantReg(*q, "D0"));
    tCre.Caption = MontantOuVideReg(MontantReg(*q, "C0"));
    tDebiteur.Caption = MontantOuVideReg(s.Debiteurs);
    tCrediteur.Caption = MontantOuVideReg(s.Crediteurs);
    tComparaison.Caption = MontantOuVideReg(MontantReg(*q, "D1") - MontantReg(*q, "C1"));
  };
  PiedPageReg(r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand"));
  return r;
}

}  // namespace kel
