// The cash control (see ControleCaisse.h).
#include "yearend/cashcontrol/ControleCaisse.h"

#include <map>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Rebuilds a cash balance day by day from the ledger and keeps the table of controlled rows that
// drives it. The control type decides everything: 1 follows a cash account through its own lines,
// any other value follows a journal through the counterpart lines, so amounts change sign between
// the two. The type is read first, SynchroniserControles then aligns CTRL_CAISSE with the chart or
// the journals, LireControles gives the rows, CalculerControleCaisse turns one row into days and
// abnormal movements, and EditionControleCaisse lays these out for print. The same type must be
// passed all along, since it selects the key column as well as the signs. Settings and rows sit in
// the revision base, entries and accounts in the accounting base.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
void Revision(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
std::string Texte(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? std::string() : Trim(Q.FieldByName(Champ).AsString()); }
// A null amount reads as zero, so a maximum that was never filled in acts as a maximum of 0.
Currency Montant(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}
// A text shorter than the prefix does not match: "5" does not begin with "58", and an empty text
// begins with no non-empty prefix.
bool Commence(const std::string& S, const std::string& P) { return S.compare(0, P.size(), P) == 0; }

// The type stored in a base's CTRL_CAISSE_PARAM; -1 when none.
int32_t TypeStocke(const char* Base) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT CTRL_CAIS_PARAM_TYP FROM CTRL_CAISSE_PARAM");
  // An absent row, a null and a stored -1 all come back as a negative value, which callers read as
  // "no type here".
  if (q->Eof() || q->FieldByName("CTRL_CAIS_PARAM_TYP").IsNull()) return -1;
  return q->FieldByName("CTRL_CAIS_PARAM_TYP").AsInteger();
}

// The treasury journals whose first frequent account begins with "53", with that account.
std::vector<std::pair<std::string, std::string>> JournauxCaisse() {
  std::vector<std::pair<std::string, std::string>> r;
  // The asterisk is the Jet wildcard, so "53*" takes 53 itself and whatever follows it.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT JOURNAL.JNL_CODE, JOURNAL.JNL_LIB, JOURNAL.JNL_NATURE, JOURNAL.JNL_CF0 FROM JOURNAL WHERE (JOURNAL.JNL_NATURE =3) "
                     "AND (JOURNAL.JNL_CF0 LIKE \"53*\") ORDER BY JNL_CODE");
  for (q->First(); !q->Eof(); q->Next()) r.emplace_back(Texte(*q, "JNL_CODE"), Texte(*q, "JNL_CF0"));
  return r;
}

// Packs a date into one integer whose numeric order is the date order: 2024, 3, 5 gives 20240305,
// below 20240401.
int32_t AAAAMMJJ(int32_t A, int32_t M, int32_t J) { return A * 10000 + M * 100 + J; }

}  // namespace

int32_t TypeControleCaisse() {
  const int32_t dossier = TypeStocke("DB_D_REVISION");
  if (dossier >= 0) return dossier;
  const int32_t cabinet = TypeStocke("DB_C_REVISION");
  return cabinet >= 0 ? cabinet : 0;
}

bool EcrireTypeControleCaisse(int32_t Type) {
  // Read before the DELETE below, which would otherwise make the dossier's old value unreadable
  // and the comparison meaningless.
  const int32_t avant = TypeControleCaisse();
  // With the firm at 1, choosing 1 stores -1, so the dossier goes on following the firm's value;
  // choosing 0 stores 0 and overrides it. When the firm has no type, TypeStocke gives -1 and the
  // chosen type is stored as it is.
  const int32_t valeur = Type == TypeStocke("DB_C_REVISION") ? -1 : Type;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  Revision("DELETE FROM CTRL_CAISSE_PARAM");
  Revision(Format("INSERT INTO CTRL_CAISSE_PARAM (CTRL_CAIS_PARAM_TYP) VALUES (%d)", valeur));
  // Rows are keyed by account or by journal according to the type, so those of the former type
  // mean nothing under the new one. Their maxima and transfer accounts go with them;
  // SynchroniserControles must run afterwards to make the new rows.
  if (Type != avant) Revision("DELETE FROM CTRL_CAISSE");
  bloc.Terminer();
  return Type != avant;
}

// Compares two sets of codes, those that should exist and those stored, then writes only the
// differences, so a row that stays keeps its maxima and its transfer account. With 530 and 531
// expected and 530 and 532 stored, 532 is deleted, 531 inserted and 530 left alone.
void SynchroniserControles(int32_t Type) {
  std::set<std::string> valides;
  const char* colonne = Type == 1 ? "CPT_CODE" : "JNL_CODE";
  if (Type == 1) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE LIKE \"53*\") ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) valides.insert(Texte(*q, "CPT_CODE"));
  } else {
    for (const auto& [jnl, cf0] : JournauxCaisse()) valides.insert(jnl);
  }
  std::set<std::string> presents;
  std::vector<std::string> aSupprimer;
  {
    // The inner block ends this query before the table it reads is written to.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT %s FROM CTRL_CAISSE", colonne));
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string c = Texte(*q, colonne);
      if (valides.count(c) == 0) aSupprimer.push_back(c);
      else presents.insert(c);
    }
  }
  // Taken before the deletions, so a new CTRL_CODE is above those of the rows about to go as well:
  // with a highest code of 7 the first insertion gets 8. On an empty table MAX is null and
  // numbering starts at 1.
  std::unique_ptr<TKELQuery> m = KELBdd::CreerRequete("DB_D_REVISION", "SELECT MAX(CTRL_CODE) AS M FROM CTRL_CAISSE");
  int32_t code = m->Eof() || m->FieldByName("M").IsNull() ? 0 : m->FieldByName("M").AsInteger();
  m.reset();
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // Texte turns a null code into an empty string, so a blank code needs its own condition: an
  // equality test alone would not match the null rows. A code listed twice is deleted by the first
  // pass and the second finds nothing.
  for (const std::string& c : aSupprimer)
    Revision(c.empty() ? Format("DELETE FROM CTRL_CAISSE WHERE %s IS NULL OR %s = \"\"", colonne, colonne)
                       : Format("DELETE FROM CTRL_CAISSE WHERE %s = %s", colonne, Jet().Texte(c).c_str()));
  // Only the number and the key are given here; maxima left null are read back as zero by
  // LireControles.
  for (const std::string& c : valides)
    if (presents.count(c) == 0)
      Revision(Format("INSERT INTO CTRL_CAISSE (CTRL_CODE, %s) VALUES (%d, %s)", colonne, ++code, Jet().Texte(c).c_str()));
  bloc.Terminer();
}

// Blank is accepted because a row may have no transfer account. Surrounding spaces are ignored: "
// 5121 " passes, "530" does not.
bool CompteMouvementValide(const std::string& Compte) {
  const std::string c = Trim(Compte);
  return c.empty() || Commence(c, "58") || Commence(c, "512");
}

// The sign follows the point of view. In type 1 the line is on the cash account, so a credit of 40
// gives -40; in type 0 it is on the counterpart, so a credit of 40 is cash coming in and gives 40,
// a debit of 40 gives -40.
Currency TMouvementAnormal::Montant(int32_t Type) const {
  if (Type == 1) return Debit != Currency() ? Debit : -Credit;
  return Debit == Currency() ? Credit : -Debit;
}

// The order matters to the window, which finds a controlled row by its position in the grid.
std::vector<TControleCaisse> LireControles(int32_t Type) {
  std::vector<TControleCaisse> r;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT * FROM CTRL_CAISSE ORDER BY %s", Type == 1 ? "CPT_CODE" : "JNL_CODE"));
  for (q->First(); !q->Eof(); q->Next())
    r.push_back({Texte(*q, "CPT_CODE"), Texte(*q, "JNL_CODE"), Texte(*q, "CTRL_CAIS_VIR"), Montant(*q, "CTRL_CAIS_MVTMAX"),
                 Montant(*q, "CTRL_CAIS_SLDMAX")});
  return r;
}

// Reads the lines once in date order, adds them up into the current day and closes that day when
// the date changes. A missing journal is reported through Refus with no days; database errors are
// thrown.
TResultatControleCaisse CalculerControleCaisse(int32_t Type, const TControleCaisse& Controle) {
  TResultatControleCaisse r;
  int a = 0, m = 0, j = 0;
  DecodeDate(DateRevision(), a, m, j);
  // The revision date itself is included.
  const std::string borne = Format("((ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) <= %d)", AAAAMMJJ(a, m, j));
  // The date must lead the sort: days are cut where the date changes, so unsorted lines would
  // split one day into several.
  const std::string ordre = " ORDER BY ECR_ANNEE, ECR_MOIS, LE_JOUR, LIGNE_ECRITURE.ECR_CODE, LE_ORDRE";
  std::string requete;
  // Stays zero in type 1, where the account's opening lines are among the lines read and enter the
  // balance as movements. Type 0 leaves out the lines of the cash account, so its opening balance
  // is fetched separately.
  Currency solde;
  const std::string vir = Trim(Controle.CompteVirement);
  if (Type == 1) {
    requete = "SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, JNL_CODE, LE_DEB_PIV, LE_CRE_PIV, LIGNE_ECRITURE.CPT_CODE, LE_PIECE, LE_LIB, LE_ORDRE, "
              "LIGNE_ECRITURE.ECR_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (CPT_CODE=" +
              Jet().Texte(Controle.Compte) + ") AND " + borne + ordre;
  } else {
    std::string cf0;
    bool trouve = false;
    {
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = " + Jet().Texte(Controle.Journal));
      trouve = !q->Eof();
      if (trouve) cf0 = Texte(*q, "JNL_CF0");
    }
    if (!trouve) {
      r.Refus = "Code journal introuvable !\r\nVeuillez retourner dans l'DAZ contrôle de caisse, afin de corriger l'anomalie.";
      return r;
    }
    // Leaving out the frequent account keeps the counterpart lines of the journal. A receipt that
    // credits a sales account with 100 is thus seen as that credit, and cre - deb gives +100 for
    // the cash.
    requete = "SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, JNL_CODE, LE_DEB_PIV, LE_CRE_PIV, LIGNE_ECRITURE.CPT_CODE, LE_PIECE, LE_LIB FROM ECRITURE "
              "INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ((JNL_CODE=" +
              Jet().Texte(Controle.Journal) + ") AND (CPT_CODE<>" + Jet().Texte(cf0) + ")) AND " + borne + ordre;
    // The opening balance of the journal's frequent account: its lines in opening journals.
    std::unique_ptr<TKELQuery> o = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT SUM(LE_DEB_PIV - LE_CRE_PIV) AS S FROM (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                       "LIGNE_ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE WHERE (JNL_NATURE = 0) AND "
                       "(LIGNE_ECRITURE.CPT_CODE = " + Jet().Texte(cf0) + ")");
    // The sum is null when no line matches, which Montant turns into zero.
    if (!o->Eof()) solde = Montant(*o, "S");
  }
  // Remembers each journal's nature, so it is queried once per journal and not once per line.
  std::map<std::string, int32_t> natures;
  const auto nature = [&natures](const std::string& Jnl) {
    auto it = natures.find(Jnl);
    if (it != natures.end()) return it->second;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_NATURE FROM JOURNAL WHERE JNL_CODE = " + Jet().Texte(Jnl));
    // -1 stands for a journal that is missing or has no nature.
    const int32_t n = q->Eof() || q->FieldByName("JNL_NATURE").IsNull() ? -1 : q->FieldByName("JNL_NATURE").AsInteger();
    natures[Jnl] = n;
    return n;
  };
  TJourCaisse jour;
  bool enCours = false;
  // Gives the day its opening balance and carries its closing one to the next: opening at 100 with
  // 50 received and -30 transferred, it closes at 120, where the following day opens.
  const auto ecrireJour = [&] {
    jour.Solde = solde;
    r.Jours.push_back(jour);
    solde = jour.SoldeFin();
  };
  try {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
    for (q->First(); !q->Eof(); q->Next()) {
      TDateTime d = 0;
      TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(), q->FieldByName("LE_JOUR").AsInteger(), d);
      // enCours keeps the first line from closing a day that has not begun.
      if (enCours && d != jour.Date) {
        ecrireJour();
        jour = TJourCaisse();
      }
      jour.Date = d;
      enCours = true;
      const Currency deb = Montant(*q, "LE_DEB_PIV"), cre = Montant(*q, "LE_CRE_PIV");
      const std::string compte = Texte(*q, "CPT_CODE");
      const auto anomalie = [&] {
        // Strictly above: with a maximum of 500, a movement of 500 passes and 500.01 is listed.
        if (deb > Controle.MvtMax || cre > Controle.MvtMax) r.Anomalies.push_back({d, compte, Texte(*q, "LE_PIECE"), Texte(*q, "LE_LIB"), deb, cre});
      };
      if (Type == 0) {
        // With no transfer account, every line counts as a receipt or payment. Transfers are not
        // compared with the movement maximum.
        if (compte != vir || vir.empty()) {
          jour.Encaisse += cre - deb;
          anomalie();
        } else {
          jour.Virement += cre - deb;
        }
        continue;
      }
      // Type 1: the line just before in the entry tells a transfer.
      std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete(
          "DB_D_COMPTA", Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d) AND (LE_ORDRE = %d)", q->FieldByName("ECR_CODE").AsInteger(),
                                q->FieldByName("LE_ORDRE").AsInteger() - 1));
      if (!vir.empty() && !p->Eof() && Texte(*p, "CPT_CODE") == vir) {
        jour.Virement += deb - cre;
      } else {
        jour.Encaisse += deb - cre;
        const int32_t n = nature(Texte(*q, "JNL_CODE"));
        // Opening journals (nature 0) and journals of unknown nature (-1) count in the balance but
        // are not listed as abnormal.
        if (n >= 0 && n != 0) anomalie();
      }
    }
  } catch (...) {
    // The days read so far are kept, the last one included.
    if (enCours) ecrireJour();
    throw;
  }
  // No later date follows the last day to close it. Without any line, Jours stays empty.
  if (enCours) ecrireJour();
  return r;
}

// Prints what was already computed and recalculates no balance itself; the type and the row must
// be those given to CalculerControleCaisse.
TEditionTableau EditionControleCaisse(int32_t Type, const TControleCaisse& Controle, const TResultatControleCaisse& Resultat) {
  const std::string code = Type == 1 ? Controle.Compte : Controle.Journal;
  const std::string lib = Trim(Type == 1 ? KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", code, "CPT_LIB")
                                         : KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "JOURNAL", "JNL_CODE", code, "JNL_LIB"));
  const bool existe = KELBdd::CompterNbEnregRequete("DB_D_COMPTA", Type == 1 ? "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = " + Jet().Texte(code)
                                                                             : "SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = " + Jet().Texte(code)) > 0;
  if (!existe) throw EGestion(Format(Type == 1 ? "Compte \"%s\" non trouvé !" : "Journal \"%s\" non trouvé !", code.c_str()));
  const auto mt = [](Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); };
  TEditionTableau e;
  e.Titre = "Edition du contrôle de caisse";
  e.TitreRapport = "Controle de caisse";
  e.Cabinet = RaisonSocialeCabinet();
  e.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  e.EnTetes = {LibellePeriodeTraitement(), (Type == 1 ? "Compte " : "Journal ") + code + " " + lib,
               "Sld.Maxi " + mt(Controle.SldMax) + "   Mvt.Maxi " + mt(Controle.MvtMax)};
  if (!DossierNonExprimeEnEuro()) e.EnTetes.push_back("Exprimé en " + LibelleMonnaie(MonnaieDossier()));
  e.Colonnes = {{"Date", 22}, {"Solde début", 27, true}, {"Encais/Décais", 27, true}, {"Virement", 27, true},
                {"Solde fin", 27, true}, {"Caisse créditrice", 27, true}, {"Sld trop élevé", 27, true}};
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  // One cursor serves all the days: days and abnormal movements come from the same ordered pass,
  // so it only moves forward.
  size_t a = 0;
  for (const TJourCaisse& j : Resultat.Jours) {
    e.Lignes.push_back({KELFormater::Date(j.Date), mt(j.Solde), mt(j.Encaisse), mt(j.Virement), mt(j.SoldeFin()), mt(j.CaisseCreditrice()),
                        mt(j.SoldeTropEleve(Controle.SldMax))});
    // The day's abnormal movements under it.
    for (; a < Resultat.Anomalies.size() && Resultat.Anomalies[a].Date <= j.Date; ++a) {
      const TMouvementAnormal& m = Resultat.Anomalies[a];
      if (m.Date != j.Date) continue;
      // The movement borrows the day columns: account under the opening balance, piece and label
      // under the next two, amount under the closing balance. In type 1 the account is left blank,
      // as the heading already names it.
      e.Lignes.push_back({"Mvts anormaux", Type == 0 ? m.Compte : std::string(), m.Piece, m.Libelle, mt(m.Montant(Type)), "", ""});
    }
  }
  return e;
}

}  // namespace kel
