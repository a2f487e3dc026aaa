// The customer reminder selection (see SelectionRelance.h).
#include "accounting/ledgers/reminders/SelectionRelance.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/ControleTiers.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/SaisieMontant.h"

namespace kel {

namespace {

// Works out which customer accounts are due for a reminder and leaves their lines in TMP_RELANCE,
// with a recap of balances and a list of accounts in error. VerificationComptes drives it: it
// prepares the table and the cut-off date, has a TRun load its lookup maps, then read and filter
// the accounting lines. One or two passes insert the rows, split by due date where a schedule
// exists, and ControlerSoldes finally keeps or deletes each account by its balance. The order
// matters, because the line filter uses the loaded maps and the cut-off, and the balance check
// sums what the passes wrote. A run writes its results straight into the selection's own lists.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
std::string Lit(const std::string& Valeur) { return Jet().Texte(Valeur); }

// These readers turn a missing column or a null into a neutral value: empty text, 0, no date or
// false. The callers can't tell such a case from a stored zero.
std::string Txt(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
double Reel(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
}
int Entier(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}
// Zero comes before the dates in use, so an account without a reminder date passes the later tests
// as one whose date has already come.
TDateTime DateOuZero(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0.0 : f->AsDateTime();
}
bool Booleen(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
// Amounts are stored as doubles; rounding to two decimals makes two equal amounts compare as equal
// and keeps a balance of zero at zero.
Currency Montant(double Valeur) { return Currency::DepuisDouble(Valeur).Arrondir(2); }

// One instalment of a line's schedule; Regl is its own payment mode, which may differ from that of
// the line.
struct TEcheance {
  TDateTime Date = 0;
  double Montant = 0;
  std::string Regl;
};

struct TTiers {
  std::string RS, TypeRel, AdrRelance, Adr;
};

struct TDossierCpt {
  std::string Code, Adr;
};

// One accounting line, with the fields of its entry, journal and account copied in, so that the
// passes need no further query. The account fields (level, threshold, reminder date) are the same
// on the lines of one account.
struct TLigne {
  std::string Compte, LibCpt, Regroup, Piece, Lib, Let, Jnl, Mon, Regl, EcrGed, LeGed;
  int NivRel = 0, Nature = 0, LeCode = 0, EcrCode = 0;
  bool NivNul = true, Partiel = false, LeNote = false, EcrNote = false;
  double Seuil = 0;
  TDateTime Date = 0, Anc = 0, DateRel = 0;
  double DebPiv = 0, CrePiv = 0, DebOrg = 0, CreOrg = 0;
};

}  // namespace

// The working data of a single call of VerificationComptes. S and P are references: a parameter
// changed here, as Niveau does with the forced level, stays changed in the selection after the
// run.
struct TSelectionRelance::TRun {
  TSelectionRelance& S;
  TParametresRelance& P;
  // Both are set by VerificationComptes before the lines are read. Coupure is the last date a debt
  // may bear to be reminded; payments go by the period's end instead.
  TDateTime Coupure = 0, Maintenant = 0;
  std::map<int, std::vector<TEcheance>> Echeances;
  // A list for each account, because two rows on one account are an error to report in Controler,
  // not something to overwrite.
  std::map<std::string, std::vector<TTiers>> Tiers;
  std::map<std::string, std::vector<TDossierCpt>> Dossiers;
  std::set<int> Eclatees;  // lines already split by due dates, for the whole run
  std::map<std::string, int> Journaux;  // JNL_CODE -> JNL_NATURE
  char MonnaieDossierRun = 'E';
  // Per pass.
  std::set<std::string> Acceptes, EnErreur;

  TRun(TSelectionRelance& Sel) : S(Sel), P(Sel.Parametres) {}

  void Charger() {
    MonnaieDossierRun = MonnaieDossier();
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_NATURE FROM JOURNAL");
      for (q->First(); !q->Eof(); q->Next()) Journaux[Trim(Txt(*q, "JNL_CODE"))] = Entier(*q, "JNL_NATURE");
    }
    {
      // The sort by date within a line matters: Compte walks the schedule in this order and
      // compares each payment mode with the one before.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT ECH_DATE, ECH_MONTANT, ECH_REGL, LE_CODE FROM ECHEANCE ORDER BY LE_CODE, ECH_DATE, ECH_CODE");
      for (q->First(); !q->Eof(); q->Next())
        Echeances[Entier(*q, "LE_CODE")].push_back({DateOuZero(*q, "ECH_DATE"), Reel(*q, "ECH_MONTANT"), Trim(Txt(*q, "ECH_REGL"))});
    }
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_COMPTA",
          "SELECT CPT_CODE, TIER_RS, TIER_TYPE_REL, TIER_ADR_EMAIL_RELANCE, TIER_ADR_EMAIL FROM TIERS ORDER BY TIER_CODE");
      for (q->First(); !q->Eof(); q->Next()) {
        const std::string c = Trim(Txt(*q, "CPT_CODE"));
        // Rows without an account would all gather under the empty key and look like duplicates of
        // each other.
        if (!c.empty())
          Tiers[c].push_back({Trim(Txt(*q, "TIER_RS")), Trim(Txt(*q, "TIER_TYPE_REL")), Trim(Txt(*q, "TIER_ADR_EMAIL_RELANCE")),
                              Trim(Txt(*q, "TIER_ADR_EMAIL"))});
      }
    }
    // Dossiers are loaded for that reference alone. With third parties the map stays empty, and
    // the code that looks in it is not reached or comes after a test of the reference.
    if (P.Reference == rrDossier) {
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_CODE, CPT_CODE, DOS_ADR_EMAIL FROM DOSSIER WHERE CAB_CODE = " +
                                                  Lit(CodeCabinetEnCours()) + " ORDER BY DOS_CODE");
      for (q->First(); !q->Eof(); q->Next()) {
        const std::string c = Trim(Txt(*q, "CPT_CODE"));
        if (!c.empty()) Dossiers[c].push_back({Trim(Txt(*q, "DOS_CODE")), Trim(Txt(*q, "DOS_ADR_EMAIL"))});
      }
    }
  }

  // The open customer lines of the period's years, in account then date order; the other filters are applied
  // on each line, so that no typed value enters the statement.
  std::vector<TLigne> Lignes() {
    // Only the years go into the statement, as plain integers; the exact days are tested later in
    // Retenue.
    int ad = 0, af = 0, m = 0, j = 0;
    DecodeDate(P.DateDeb, ad, m, j);
    DecodeDate(P.DateFin, af, m, j);
    const std::string sql =
        "SELECT COMPTE.CPT_CODE, COMPTE.CPT_LIB, COMPTE.CPT_REGROUP_EC, COMPTE.CPT_NIV_REL, COMPTE.CPT_SEUIL_REL, "
        "COMPTE.CPT_DATE_REL, ECRITURE.ECR_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, ECRITURE.ECR_MON, ECRITURE.ECR_NOTE, "
        "ECRITURE.ECR_GED, JOURNAL.JNL_CODE, JOURNAL.JNL_NATURE, LIGNE_ECRITURE.LE_CODE, LIGNE_ECRITURE.LE_JOUR, "
        "LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV, LIGNE_ECRITURE.LE_DEB_ORG, LIGNE_ECRITURE.LE_CRE_ORG, "
        "LIGNE_ECRITURE.LE_LET, LIGNE_ECRITURE.LE_LET_PARTIEL, LIGNE_ECRITURE.LE_PIECE, LIGNE_ECRITURE.LE_LIB, "
        "LIGNE_ECRITURE.LE_ANC, LIGNE_ECRITURE.LE_REGL, LIGNE_ECRITURE.LE_NOTE, LIGNE_ECRITURE.LE_GED "
        "FROM JOURNAL, ECRITURE, LIGNE_ECRITURE, COMPTE WHERE (ECRITURE.JNL_CODE = JOURNAL.JNL_CODE) AND "
        "(LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) AND (LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE) AND "
        "(COMPTE.CPT_CATEG = \"C\") AND (ECRITURE.ECR_ANNEE >= " +
        std::to_string(ad) + ") AND (ECRITURE.ECR_ANNEE <= " + std::to_string(af) +
        ") ORDER BY COMPTE.CPT_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.LE_CODE";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
    std::vector<TLigne> lu;
    for (q->First(); !q->Eof(); q->Next()) {
      TLigne l;
      l.Compte = Trim(Txt(*q, "CPT_CODE"));
      TDateTime d = 0;
      // The date is stored as year, month and day, and a combination that makes no real date, such
      // as 31 June, drops the line without a message.
      if (!TryEncodeDate(Entier(*q, "ECR_ANNEE"), Entier(*q, "ECR_MOIS"), Entier(*q, "LE_JOUR"), d)) continue;
      l.Date = d;
      // Retenue takes the account and date from the record and the rest from the query, so these
      // two must be filled before it is called. The other fields are copied only for a line that
      // is kept.
      if (!Retenue(*q, l)) continue;
      l.LibCpt = Trim(Txt(*q, "CPT_LIB"));
      l.Regroup = Trim(Txt(*q, "CPT_REGROUP_EC"));
      TField* niv = q->FindField("CPT_NIV_REL");
      l.NivNul = niv == nullptr || niv->IsNull();
      l.NivRel = Entier(*q, "CPT_NIV_REL");
      l.Seuil = Reel(*q, "CPT_SEUIL_REL");
      l.DateRel = DateOuZero(*q, "CPT_DATE_REL");
      l.EcrCode = Entier(*q, "ECR_CODE");
      l.Mon = Trim(Txt(*q, "ECR_MON"));
      l.EcrNote = !Trim(Txt(*q, "ECR_NOTE")).empty();
      l.EcrGed = Trim(Txt(*q, "ECR_GED"));
      l.Jnl = Trim(Txt(*q, "JNL_CODE"));
      l.Nature = Entier(*q, "JNL_NATURE");
      l.LeCode = Entier(*q, "LE_CODE");
      l.DebPiv = Reel(*q, "LE_DEB_PIV"), l.CrePiv = Reel(*q, "LE_CRE_PIV");
      l.DebOrg = Reel(*q, "LE_DEB_ORG"), l.CreOrg = Reel(*q, "LE_CRE_ORG");
      l.Let = Trim(Txt(*q, "LE_LET"));
      l.Partiel = Booleen(*q, "LE_LET_PARTIEL");
      l.Piece = Txt(*q, "LE_PIECE");
      l.Lib = Txt(*q, "LE_LIB");
      l.Anc = DateOuZero(*q, "LE_ANC");
      l.Regl = Trim(Txt(*q, "LE_REGL"));
      l.LeNote = !Trim(Txt(*q, "LE_NOTE")).empty();
      l.LeGed = Trim(Txt(*q, "LE_GED"));
      lu.push_back(std::move(l));
    }
    return lu;
  }

  // The filters of the window on one line: account, grouping, lettering, currency, period, situation journals,
  // reminder level and type.
  bool Retenue(TKELQuery& Q, const TLigne& l) const {
    const std::string& c = l.Compte;
    // When the user comes back from correcting an error, that one account replaces whatever choice
    // of accounts the window holds; the other filters still apply.
    if (S.RetourErreur) {
      if (c != Trim(S.CompteRetour)) return false;
    } else if (P.ChoixComptes == ccBorne) {
      // Codes compare as text, not as numbers: between "C1" and "C2", "C10" is inside the range.
      if (c < Trim(P.CompteDeb) || c > Trim(P.CompteFin)) return false;
    } else if (P.ChoixComptes == ccListe) {
      bool dans = false;
      for (const std::string& x : P.Comptes) dans = dans || Trim(x) == c;
      if (!dans) return false;
    }
    const std::string rg = Trim(Txt(Q, "CPT_REGROUP_EC"));
    const std::string rd = Trim(P.RegroupDeb), rf = Trim(P.RegroupFin);
    // An account without a grouping is treated differently by each case. With both bounds it is
    // refused, as an empty text sorts before the lower one; with a single bound it passes; with
    // none, only accounts without a grouping pass.
    if (!rd.empty() && !rf.empty()) {
      if (rg < rd || rg > rf) return false;
    } else if (!rd.empty()) {
      if (!rg.empty() && rg < rd) return false;
    } else if (!rf.empty()) {
      if (!rg.empty() && rg > rf) return false;
    } else if (!rg.empty()) {
      return false;
    }
    const bool lettree = !Trim(Txt(Q, "LE_LET")).empty();
    // A lettered line is settled and dropped. It stays only if its lettering is partial and both
    // options for partial lettering are on.
    if (lettree && !(P.LettragePartielVisible && P.LettragePartielAvec && Booleen(Q, "LE_LET_PARTIEL"))) return false;
    if (!P.CodeDevise.empty() && Trim(Txt(Q, "ECR_MON")) != P.CodeDevise) return false;
    if (l.Date < P.DateDeb) return false;
    const int nature = Entier(Q, "JNL_NATURE");
    if (P.SansSituation && nature == 5) return false;
    const double deb = Reel(Q, "LE_DEB_PIV"), cre = Reel(Q, "LE_CRE_PIV");
    // Lines of nature 0 are held to the cut-off on either side, debit or credit, which is why they
    // are tested before the sides are looked at.
    if (nature == 0) {
      if (l.Date > Coupure) return false;
      if (P.SansSituation && Txt(Q, "LE_PIECE").find("RCDO") != std::string::npos) return false;
    } else if (deb != 0 && cre == 0) {
      if (l.Date > Coupure) return false;
    } else if (deb == 0 && cre != 0) {
      // Payments count up to the end date, past the cut-off.
      if (l.Date > P.DateFin) return false;
    } else {
      // Outside nature 0, a line with an amount on both sides, or on neither, is neither a debt
      // nor a payment here.
      return false;
    }
    const int niv = Entier(Q, "CPT_NIV_REL");
    // "Tous" still leaves out levels from 10 up.
    if (P.Niveau == "Tous") {
      if (niv >= 10) return false;
    } else {
      int n = 0;
      if (!TryStrToInt(P.Niveau, n)) return false;
      // The ends are open: 1 also takes accounts at 0, never reminded, and 9 also takes those
      // above 9. A level between, such as 4, takes only accounts at exactly 4.
      if (n == 1 ? niv > 1 : n == 9 ? niv < 9 : niv != n) return false;
    }
    if (P.TypeRelance != "Tous" && !P.TypeRelance.empty()) {
      auto t = Tiers.find(l.Compte);
      // Only the first letter of the chosen type is compared, with the account's first third-party
      // row; an account with no such row can't match a type.
      if (t == Tiers.end() || t->second.front().TypeRel != P.TypeRelance.substr(0, 1)) return false;
    }
    return true;
  }

  // Modes is a string of one-letter modes. The size test matters because find works on substrings:
  // with "CV", the mode "C" is asked, but a mode "CV" must not match, nor an empty one, which find
  // would report at position 0.
  bool Demande(const std::string& Mode) const { return !Mode.empty() && Mode.size() == 1 && P.Modes.find(Mode) != std::string::npos; }

  // Pass 1 takes the lines whose own mode is asked; pass 2 the others that have a due date of an asked mode.
  bool DansPasse(const TLigne& l, int Passe) const {
    // Without a mode filter all lines belong to the pass, and VerificationComptes then runs the
    // first one only.
    if (P.Modes.empty()) return true;
    if (Passe == 1) return Demande(l.Regl);
    // A line whose own mode is asked can come up here again through an instalment of another asked
    // mode; Eclatees then keeps it from being split twice.
    auto e = Echeances.find(l.LeCode);
    if (e == Echeances.end()) return false;
    for (const TEcheance& x : e->second)
      if (Demande(x.Regl) && x.Regl != l.Regl) return true;
    return false;
  }

  std::string AdresseTiersOuDefaut(const std::string& Compte) const {
    auto t = Tiers.find(Compte);
    std::string a;
    if (t != Tiers.end()) a = !t->second.front().AdrRelance.empty() ? t->second.front().AdrRelance : t->second.front().Adr;
    // The text takes the place of an address in ADR_MAIL, so a reader of that column must not
    // assume it holds a real one.
    return a.empty() ? "Adresse mail non renseignée" : a;
  }

  std::string Adresse(const std::string& Compte) const {
    auto t = Tiers.find(Compte);
    // With third parties an unknown account or a blank address gives an empty text, not the
    // wording of AdresseTiersOuDefaut.
    if (P.Reference == rrTiers) {
      if (t == Tiers.end()) return "";
      return !t->second.front().AdrRelance.empty() ? t->second.front().AdrRelance : t->second.front().Adr;
    }
    // An account with a dossier keeps the dossier's address even when it is blank; the third
    // party's address serves only when there is no dossier.
    auto d = Dossiers.find(Compte);
    const bool dossier = d != Dossiers.end();
    if (!P.NiveauImplementation) return dossier ? d->second.front().Adr : AdresseTiersOuDefaut(Compte);
    const std::string a = dossier ? d->second.front().Adr : std::string();
    const bool trouve = dossier || t != Tiers.end();
    return !trouve || (!dossier && a.empty()) ? AdresseTiersOuDefaut(Compte) : a;
  }

  // Whether the account can be reminded; an account that cannot is written once into the error grid.
  bool Controler(const TLigne& l) {
    // The verdict is remembered for the pass, so an account with many lines is examined and
    // reported once.
    if (Acceptes.count(l.Compte) != 0) return true;
    if (EnErreur.count(l.Compte) != 0) return false;
    std::vector<std::string> motifs;
    // Tells the error grid which records to look in: the third parties, also under the dossier
    // reference when no dossier has the account.
    bool dansTiers = P.Reference == rrTiers;
    auto t = Tiers.find(l.Compte);
    bool dossier = false;
    if (P.Reference == rrDossier) {
      auto d = Dossiers.find(l.Compte);
      dossier = d != Dossiers.end();
      // Two dossiers on one account leave no way to choose, so the account is refused, with one
      // reason for each dossier to show where the duplicates are.
      if (dossier && d->second.size() > 1)
        for (const TDossierCpt& x : d->second) motifs.push_back("Déjà renseigné dans le dossier : " + x.Code);
      if (!dossier) dansTiers = true;
    }
    // Under the dossier reference a third party is enough when no dossier is found. Past this
    // test, an account without a dossier has a valid t, which the duplicate check below relies on.
    const bool trouve = dossier || t != Tiers.end();
    if (!trouve)
      motifs.push_back("Tiers non renseigné");
    else if (!dossier && t->second.size() > 1)
      for (const TTiers& x : t->second) motifs.push_back("Renseigné plusieurs fois dans les tiers : " + x.RS);
    if (motifs.empty()) {
      Acceptes.insert(l.Compte);
      return true;
    }
    EnErreur.insert(l.Compte);
    // EnErreur is emptied between passes, so the grid itself is searched; otherwise the second
    // pass would list the same account again.
    const bool dejaDansGrille = std::any_of(S.Erreurs.begin(), S.Erreurs.end(), [&](const TErreurRelance& e) { return e.Compte == l.Compte; });
    if (!dejaDansGrille) {
      // The filter grows into a condition ready for a WHERE clause, one parenthesis for each
      // account joined by OR.
      S.FiltreErreurs += std::string(S.FiltreErreurs.empty() ? "" : " OR ") + "(CPT_CODE = " + Lit(l.Compte) + ")";
      S.CompteEnErreur = l.Compte;
      for (const std::string& m : motifs) {
        S.Erreurs.push_back({l.Compte, l.LibCpt, m, dansTiers});
        const std::string e = l.Compte + ";" + m;
        // This list isn't cleared when a single account is checked again, unlike that account's
        // rows in Erreurs, hence the search before adding.
        if (std::find(S.SLErreurs.begin(), S.SLErreurs.end(), e) == S.SLErreurs.end()) S.SLErreurs.push_back(e);
      }
    }
    return false;
  }

  void Inserer(const TLigne& l, int Niveau, const std::string& Adr, Currency Debit, Currency Credit, TDateTime DateEch,
               bool Echeance) {
    // The progress callback is optional and is called for each row inserted.
    if (S.Attente)
      S.Attente("Vérification des comptes à relancer...",
                "Compte \"" + l.Compte + "\" du " + DateToStr(P.DateDeb) + " au " + DateToStr(P.DateFin));
    const KELValSQL& v = Jet();
    // Rows start with CPT_SELECT false and REL_SELECT true: the account is selected only later, by
    // ControlerSoldes, which deletes what is still false. The lengths cut here follow the column
    // widths in CreationTableTemporaire and must change with them. ECR_DATE takes the line's
    // LE_ANC date when there is one.
    std::string sql =
        "INSERT INTO TMP_RELANCE (CPT_SELECT, CPT_CODE, LIB_CPT, NIV_REL, NUM_PIECE, REGROUP, ECR_DATE, DEBIT, CREDIT, MONNAIE, "
        "LIB_ECR, JNL_CODE, ADR_MAIL, SEUIL_RELANCE, DATE_ECH, REL_SELECT, LE_CODE, ECR_CODE, LE_NOTE, LE_LET, ECR_GED, LE_GED, "
        "ECR_NOTE" +
        std::string(Echeance ? ", DIFF_REGL" : "") + ") VALUES (" + v.Booleen(false) + ", " + v.Texte(l.Compte) + ", " +
        v.Texte(l.LibCpt.substr(0, 50)) + ", " + std::to_string(Niveau) + ", " + v.Texte(l.Piece.substr(0, 16)) + ", " +
        v.Texte(l.Regroup.substr(0, 20)) + ", " + v.LaDate(l.Anc != 0 ? l.Anc : l.Date) + ", " + KELValSQL::Monnaie(Debit) + ", " +
        KELValSQL::Monnaie(Credit) + ", " + v.Texte(l.Mon.substr(0, 1)) + ", " + v.Texte(l.Lib.substr(0, 50)) + ", " +
        v.Texte(l.Jnl) + ", " + v.Texte(Adr.substr(0, 100)) + ", " + KELValSQL::Double(l.Seuil) + ", " + v.LaDate(DateEch) + ", " +
        v.Booleen(true) + ", " + std::to_string(l.LeCode) + ", " + std::to_string(l.EcrCode) + ", " + v.Booleen(l.LeNote) + ", " +
        v.Texte(l.Let) + ", " + v.Texte(l.EcrGed) + ", " + v.Texte(l.LeGed) + ", " + v.Booleen(l.EcrNote) +
        (Echeance ? ", " + v.Booleen(false) : std::string()) + ")";
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), sql);
  }

  int Niveau(const TLigne& l) {
    if (P.NiveauImplementation) {
      int n = 0;
      // A forced level from 1 to 9 overrides the account's own.
      if (TryStrToInt(P.NiveauForce, n) && n >= 1 && n <= 9) return n;
      if (P.NiveauForce != "Automatique") {
        // Both parameters are reset so that the warning shows once and not for each account.
        // Compte calls this before Adresse, and ControlerSoldes reads the same flag later, so the
        // whole run then goes on with the automatic level.
        P.NiveauForce = "Automatique";
        P.NiveauImplementation = false;
        KelMessageDlg::Afficher("Ce niveau de relance n'est pas valide, \nil ne sera pas pris en compte.", mtWarning, mbOKSeul);
      }
    }
    return l.NivRel;
  }

  // The journal nature the side of a due date is read with: an opening line carried from another journal
  // ("31/12/2023 -VT-...": "/" third and sixth, "-" twelfth) takes that journal's when it exists.
  int NatureSens(const TLigne& l) const {
    // The size test comes first because the positions up to 11 are read directly. Any label of
    // another shape keeps the line's own nature.
    if (l.Nature != 0 || l.Lib.size() < 13 || l.Lib[2] != '/' || l.Lib[5] != '/' || l.Lib[11] != '-') return l.Nature;
    // In "31/12/2023 -VT-..." the code starts at position 12 and ends at the next dash, which
    // gives "VT". Without a second dash the rest of the label is taken, and if that is no known
    // journal the line's nature stands.
    const size_t fin = l.Lib.find('-', 12);
    auto j = Journaux.find(Trim(l.Lib.substr(12, fin == std::string::npos ? std::string::npos : fin - 12)));
    return j == Journaux.end() ? l.Nature : j->second;
  }

  // A due date's amount in the dossier's currency (no currency asked), on the side its line stands: the schedule of a
  // credit note or of a payment holds it negated.
  Currency MontantEcheance(const TLigne& l, const TEcheance& x, double Deb, double Cre) const {
    Currency m = Montant(x.Montant);
    // Conversion happens only when the user asked for no currency and the entry is in another than
    // the dossier's; it uses the instalment's own date.
    if (P.CodeDevise.empty() && !l.Mon.empty() && l.Mon[0] != MonnaieDossierRun)
      m = ConvertirDevise(MonnaieDossierRun, l.Mon[0], 0, m, x.Date).Arrondir(2);
    // An instalment of -100 on a credit line comes out as 100, so that Inserer can put a positive
    // amount in the credit column.
    if (ControlerSensCompteTiers(l.Compte, NatureSens(l), Currency::DepuisDouble(Cre), Currency::DepuisDouble(Deb))) m = -m;
    return m;
  }

  // Handles the lines from Deb up to but not including Fin, which must be a non-empty run of one
  // account: level, address and reminder date are taken from its first line.
  void Compte(const std::vector<TLigne>& Lignes, size_t Deb, size_t Fin, int Passe) {
    const TLigne& premier = Lignes[Deb];
    const std::string& compte = premier.Compte;
    // Under the dossier reference, an account found in neither place only goes through Controler
    // to be reported, and none of its lines is inserted. Under the third-party reference the check
    // comes later, at the first line about to be inserted.
    const bool valide = P.Reference == rrTiers || Dossiers.count(compte) != 0 || Tiers.count(compte) != 0;
    int niveau = Niveau(premier);
    // Level 0 is an account not yet reminded, whose next letter is the first.
    if (niveau == 0) niveau = 1;
    const std::string adr = Adresse(compte);
    const bool collab =
        !P.FiltreCollaborateur || std::find(P.ComptesCollaborateur.begin(), P.ComptesCollaborateur.end(), compte) != P.ComptesCollaborateur.end();
    const bool dateVenue = premier.DateRel <= Maintenant;
    // The original amounts serve only if a currency is asked and the entry amounts are wanted;
    // otherwise the pivot ones do.
    const bool org = P.DeviseEcritures && !P.CodeDevise.empty();
    bool autreMode = false;
    for (size_t i = Deb; i < Fin; ++i) {
      const TLigne& l = Lignes[i];
      const double deb = org ? l.DebOrg : l.DebPiv, cre = org ? l.CreOrg : l.CrePiv;
      if (!valide) {
        Controler(l);
        continue;
      }
      // A line without an amount, or whose debit equals its credit to the cent, adds nothing to
      // the balance. The account-wide refusals, collaborator and level, are tested here too, so
      // such an account isn't reported as an error.
      if ((deb == 0 && cre == 0) || Montant(deb) == Montant(cre) || !collab || niveau > 9) continue;
      auto e = Echeances.find(l.LeCode);
      if (e == Echeances.end() || e->second.empty()) {
        // Without a schedule the line goes in whole, with no due date.
        if (dateVenue && Controler(l)) Inserer(l, niveau, adr, Montant(deb), Montant(cre), 0, false);
        continue;
      }
      // The insert both tests and marks: a line already split in the first pass is skipped in the
      // second, which would otherwise count its instalments twice.
      if (!Eclatees.insert(l.LeCode).second) continue;
      std::string dernier;
      for (const TEcheance& x : e->second) {
        // With a mode filter, the instalment must be due by the cut-off, the account's reminder
        // date must have come and the mode must fit. Without one, the instalment's date must lie
        // between the account's reminder date and the cut-off, both included.
        bool accepte = false;
        if (!P.Modes.empty())
          accepte = x.Date <= Coupure && dateVenue && (Demande(x.Regl) || (Passe == 1 && x.Regl == l.Regl));
        else
          accepte = x.Date <= Coupure && x.Date >= l.DateRel;
        if (accepte) {
          // A refusal concerns the whole account, so the other instalments are not tried.
          if (!Controler(l)) break;
          const Currency m = MontantEcheance(l, x, deb, cre);
          // The amount goes to the side the line stands on. A debit of 300 in three instalments of
          // 100, two of them due, gives two debit rows of 100.
          Inserer(l, niveau, adr, deb == 0 ? Currency() : m, deb == 0 ? m : Currency(), x.Date, true);
        } else if (x.Regl != dernier) {
          // An instalment left out because its mode isn't asked marks the account as having other
          // payment modes.
          if (!P.Modes.empty() && !Demande(x.Regl)) autreMode = true;
        }
        dernier = x.Regl;
      }
    }
    // The flag is set on all the account's rows at once, including those written without DIFF_REGL
    // or in an earlier pass. As the second pass comes last, its true replaces a false from the
    // first. An account not accepted in this pass is left alone.
    if (Acceptes.count(compte) != 0)
      KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                          "UPDATE TMP_RELANCE SET DIFF_REGL = " + Jet().Booleen(Passe == 2 || autreMode) +
                              " WHERE CPT_CODE = " + Lit(compte));
  }

  void Passe(const std::vector<TLigne>& Toutes, int Numero) {
    Acceptes.clear(), EnErreur.clear();
    std::vector<TLigne> lignes;
    for (const TLigne& l : Toutes)
      if (DansPasse(l, Numero)) lignes.push_back(l);
    // Cuts the list into runs of one account, which works only because Lignes sorts by account and
    // the filter keeps that order.
    for (size_t i = 0; i < lignes.size();) {
      size_t j = i;
      while (j < lignes.size() && lignes[j].Compte == lignes[i].Compte) ++j;
      Compte(lignes, i, j, Numero);
      i = j;
    }
  }

  void ControlerSoldes(Currency Mini) {
    TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp,
        "SELECT CPT_CODE, LIB_CPT, NIV_REL, SEUIL_RELANCE, ADR_MAIL, SUM(DEBIT) AS SommeDeDEBIT, SUM(CREDIT) AS SommeDeCREDIT "
        "FROM TMP_RELANCE " +
            std::string(S.RetourErreur ? "WHERE CPT_CODE = " + Lit(Trim(S.CompteRetour)) + " " : "") +
            "GROUP BY CPT_CODE, LIB_CPT, NIV_REL, SEUIL_RELANCE, ADR_MAIL ORDER BY CPT_CODE, NIV_REL");
    struct TGroupe {
      std::string Compte, Lib;
      int Niveau;
      double Seuil;
      Currency Solde;
    };
    // The groups are copied to memory first, because the loop below updates and deletes in the
    // table being read.
    std::vector<TGroupe> groupes;
    for (q->First(); !q->Eof(); q->Next())
      groupes.push_back({Trim(Txt(*q, "CPT_CODE")), Trim(Txt(*q, "LIB_CPT")), Entier(*q, "NIV_REL"), Reel(*q, "SEUIL_RELANCE"),
                         Montant(Reel(*q, "SommeDeDEBIT")) - Montant(Reel(*q, "SommeDeCREDIT"))});
    // Lets go of the query before the same table is written to.
    q.reset();
    for (const TGroupe& g : groupes) {
      // With a minimum of 50 and an account threshold of 100: a balance of 30 stops here, 80 is
      // deleted below, and 120 goes into the recap.
      if (g.Solde < Mini) continue;  // goes with the final delete
      if (g.Solde != Currency() && g.Solde >= Montant(g.Seuil) && g.Niveau != 10) {
        std::string lib = g.Lib;
        // Pads or cuts the label to exactly 50 bytes.
        lib.resize(50, ' ');
        S.Recap.push_back({true, P.NiveauImplementation ? P.NiveauForce : std::to_string(g.Niveau), g.Compte, lib, g.Solde});
        // Marks the account as selected; without it the delete that ends this method would remove
        // its rows.
        KELBdd::ExecuterSQL(temp, "UPDATE TMP_RELANCE SET CPT_SELECT = " + Jet().Booleen(true) + " WHERE CPT_CODE = " + Lit(g.Compte));
      } else {
        KELBdd::ExecuterSQL(temp, "DELETE FROM TMP_RELANCE WHERE CPT_CODE = " + Lit(g.Compte));
      }
    }
    // Removes the accounts below the minimum. When a single account is checked again, rows marked
    // as selected by an earlier run are not touched.
    KELBdd::ExecuterSQL(temp, "DELETE FROM TMP_RELANCE WHERE CPT_SELECT = " + Jet().Booleen(false));
  }
};

void TSelectionRelance::CreationTableTemporaire() {
  TKELDataBase& base = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  // The old table must go first, or the CREATE below would meet one of the same name.
  KELBdd::DetruireTableTemp(base, "TMP_RELANCE");
  KELBdd::ExecuterSQL(
      base,
      "CREATE TABLE TMP_RELANCE (NUMERO COUNTER, CPT_SELECT BIT, CPT_CODE TEXT(13), LIB_CPT TEXT(50), NIV_REL INTEGER, "
      "NUM_PIECE TEXT(16), REGROUP TEXT(20), ECR_DATE DATE, DEBIT DOUBLE, CREDIT DOUBLE, MONNAIE TEXT(1), LIB_ECR TEXT(50), "
      "JNL_CODE TEXT(4), ADR_MAIL TEXT(100), SEUIL_RELANCE DOUBLE, ANNOT_RELANCE MEMO, DATE_ECH DATE, DIFF_REGL BIT, "
      "REL_SELECT BIT, LE_CODE INTEGER, ECR_CODE INTEGER, LE_NOTE BIT, LE_LET TEXT(5), ECR_NOTE BIT, IDX_VRE TEXT(10), "
      "ECR_GED TEXT(32), LE_GED TEXT(32))");
  for (const char* index : {"CREATE INDEX PrimaryKey ON TMP_RELANCE (NUMERO) WITH PRIMARY",
                            "CREATE INDEX PAR_DATE ON TMP_RELANCE (CPT_CODE, ECR_DATE)",
                            "CREATE INDEX PAR_COMPTE ON TMP_RELANCE (CPT_CODE)",
                            "CREATE INDEX PAR_COMPTE_IDX_VRE ON TMP_RELANCE (CPT_CODE, IDX_VRE)",
                            "CREATE INDEX PAR_DATE_ET_CODE ON TMP_RELANCE (CPT_CODE, ECR_DATE, NUM_PIECE, LIB_ECR)"})
    KELBdd::ExecuterSQL(base, index);
  DataModuleBDDCommun().RafraichirDBTemp();
}

std::vector<std::string> TSelectionRelance::EnTetesRecap() const {
  // The currency is named only when both its code and its label are known; otherwise the heading
  // is the plain "Montant".
  const bool devise = !Parametres.CodeDevise.empty() && !Parametres.LibelleDevise.empty();
  return {"", "Niveau", "N° Compte", "Intitulé", devise ? "Montant en " + Parametres.LibelleDevise : "Montant", "A relancer",
          "Note", "Détail"};
}

void TSelectionRelance::VerificationComptes() {
  TRun run(*this);
  // The clock can be supplied by the caller, which makes the reminder-date test repeatable.
  run.Maintenant = Maintenant ? Maintenant() : Now();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  if (!RetourErreur) {
    Erreurs.clear(), SLErreurs.clear(), FiltreErreurs.clear(), CompteEnErreur.clear(), Recap.clear();
    // A new run starts from an empty table, made afresh so that a table of an older layout never remains.
    CreationTableTemporaire();
  } else {
    // When one account is checked again, only its own traces are removed from the recap, the grid
    // and the table, so the results of the other accounts stay as they were.
    const std::string c = Trim(CompteRetour);
    Recap.erase(std::remove_if(Recap.begin(), Recap.end(), [&](const TLigneRecapRelance& r) { return r.Compte == c; }), Recap.end());
    Erreurs.erase(std::remove_if(Erreurs.begin(), Erreurs.end(), [&](const TErreurRelance& e) { return e.Compte == c; }), Erreurs.end());
    KELBdd::ExecuterSQL(temp, "DELETE FROM TMP_RELANCE WHERE CPT_CODE = " + Lit(c));
  }
  int delai = 0;
  // A delay that is blank or not a number counts as none.
  if (!TryStrToInt(Trim(Parametres.Delai), delai)) delai = 0;
  run.Coupure = Parametres.DateFin;
  if (delai != 0) {
    // With an end date of 31 March and a delay of 10, the cut-off is 20 March.
    const TDateTime c = Parametres.DateFin - delai - 1;
    // The cut-off must fall after the first day of the period. From 1 to 31 March, a delay of 28
    // gives 2 March and is applied; 29 gives 1 March, so the delay is dropped and the cut-off
    // stays at the end date.
    if (Parametres.DateDeb < c) {
      run.Coupure = c;
    } else {
      KelMessageDlg::Afficher("Le délai avant relance est trop grand il sera donc ignoré.", mtInformation, mbOKSeul);
      delai = 0;
    }
  }
  // Records the delay really used, 0 when it was ignored, which may differ from the one typed.
  DelaiApplique = delai;
  // Must come before the lines are read: the filter on reminder type looks in the third parties
  // loaded here.
  run.Charger();
  const std::vector<TLigne> lignes = run.Lignes();
  {
    TTransactionEcriture bloc(temp);
    try {
      run.Passe(lignes, 1);
      // The second pass looks for instalments of an asked mode on lines of another mode, so it has
      // no purpose without a mode filter.
      if (!Parametres.Modes.empty()) run.Passe(lignes, 2);
    } catch (...) {
      // The transaction is closed on the failing path as well, before the exception goes on to the
      // caller.
      bloc.Valider();
      throw;
    }
    bloc.Valider();
  }
  // The minimum as its edit reads an amount being typed: "1 000,50" is a thousand and a half.
  MontantMinimal = Montant(MontantEnCoursSaisie(Trim(Parametres.MontantMini)).EnDouble());
  // Runs after the block is validated, since it sums the rows that both passes inserted.
  run.ControlerSoldes(MontantMinimal);
}

}  // namespace kel
