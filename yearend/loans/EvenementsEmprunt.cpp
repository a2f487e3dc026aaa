/*
 * Checks, reads and writes the dated amounts of a loan, either drawdowns or early repayments. The
 * two kinds sit in tables of the same shape, so one set of functions serves both and the type
 * picks the table and column names. The two checks work on lines in memory and touch no database.
 * The code of a line ties the rest together: reading fills it, saving uses it to choose between
 * update and insert, and deletion needs nothing else.
 */
#include "yearend/loans/EvenementsEmprunt.h"

#include <algorithm>
#include <cmath>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

TControleLigneEvenement ControlerLigneEvenement(const TLigneEvenement& Ligne, const std::vector<TLigneEvenement>& Autres) {
  if (Ligne.Date <= 0 || Ligne.Montant == Currency()) return tceAnnulee;
  const bool prise = std::any_of(Autres.begin(), Autres.end(), [&Ligne](const TLigneEvenement& a) {
    // Lines with the same code are skipped, so an edited line does not clash with its own stored
    // copy.
    return a.Code != Ligne.Code && a.Date == Ligne.Date;
  });
  return prise ? tceDateExistante : tceValide;
}

std::string ControlerFermetureEvenements(TTypeEvenementDeblocage Type, const std::vector<TLigneEvenement>& Lignes,
                                         Currency Nominal, TDateTime DateDeblocage) {
  const std::string nature = Type == taDeblocage ? "déblocages multiples" : "remboursements anticipés";
  Currency somme;
  for (const TLigneEvenement& l : Lignes) somme = emprunt::Arrondi(somme + l.Montant);
  // A sum equal to the nominal passes: for 100 000, lines of 60 000 and 40 000 are accepted, and
  // one cent more is refused.
  if (somme > Nominal) return "La somme des " + nature + " ne doit pas être supérieure au montant nominal.";
  // Without an initial drawdown date this check is skipped; a line dated that same day is
  // accepted.
  if (DateDeblocage > 0 && std::any_of(Lignes.begin(), Lignes.end(),
                                       [DateDeblocage](const TLigneEvenement& l) { return l.Date < DateDeblocage; }))
    return "Les dates des " + nature + " ne doivent pas être antérieures à la date de déblocage initial.";
  return std::string();
}

namespace {

struct TTableEvenement {
  const char *Table, *Code, *Date, *Montant;
};

TTableEvenement TableEvenement(TTypeEvenementDeblocage Type) {
  return Type == taDeblocage ? TTableEvenement{"DEBLOCAGE", "DEB_CODE", "DEB_DATE", "DEB_MT"}
                             : TTableEvenement{"REMBOURSEMENT", "REM_CODE", "REM_DATE", "REM_MT"};
}

}  // namespace

std::vector<TLigneEvenement> LireEvenements(TTypeEvenementDeblocage Type, const std::string& Numero) {
  const TTableEvenement t = TableEvenement(Type);
  std::vector<TLigneEvenement> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           emprunt::BaseRevision, Format("SELECT %s, %s, %s%s FROM %s", t.Code, t.Date, t.Montant,
                                         Type == taRemboursement ? ", REM_OPTION" : "", t.Table) +
                                      emprunt::FiltreEmprunt(Numero) + Format(" ORDER BY %s, %s", t.Date, t.Code));
       !q->Eof(); q->Next()) {
    TLigneEvenement l;
    l.Code = emprunt::Entier(*q->Fields()[0]);
    // Dropping the time lets dates compare by day: 45000.75 becomes 45000. A null date becomes 0,
    // which ControlerLigneEvenement classes as tceAnnulee.
    l.Date = q->Fields()[1]->IsNull() ? 0 : std::floor(q->Fields()[1]->AsDateTime());
    l.Montant = q->Fields()[2]->AsCurrency();
    if (Type == taRemboursement) {
      const int32_t o = emprunt::Entier(*q->Fields()[3]);
      // A stored option outside 0 to torDuree, such as -1, is read as torAmortissement.
      l.Option = o >= 0 && o <= torDuree ? static_cast<TOptionRemboursement>(o) : torAmortissement;
    }
    r.push_back(l);
  }
  return r;
}

int32_t EnregistrerEvenement(TTypeEvenementDeblocage Type, const std::string& Numero, const TLigneEvenement& Ligne) {
  const TTableEvenement t = TableEvenement(Type);
  const KELValSQL& l = KELValSQLJet::Instance();
  const std::string option = Type == taRemboursement ? Format("%d", static_cast<int>(Ligne.Option)) : std::string();
  // An update leaves the loan number alone; Numero serves only the insert.
  if (Ligne.Code > 0) {
    KELBdd::ExecuterSQL(emprunt::BaseRevision,
                        Format("UPDATE %s SET %s = %s, %s = %s%s WHERE %s = %d", t.Table, t.Date, l.LaDate(Ligne.Date),
                               t.Montant, l.Monnaie(Ligne.Montant),
                               Type == taRemboursement ? ", REM_OPTION = " + option : std::string(), t.Code, Ligne.Code));
    return Ligne.Code;
  }
  int32_t code = 1;
  {
    // The maximum covers the whole table, not one loan: 41 gives 42, and an empty table yields
    // null, so the code stays 1.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(emprunt::BaseRevision, Format("SELECT MAX(%s) FROM %s", t.Code, t.Table));
    if (!q->Eof() && !q->Fields()[0]->IsNull()) code = emprunt::Entier(*q->Fields()[0]) + 1;
  }
  KELBdd::ExecuterSQL(emprunt::BaseRevision,
                      Format("INSERT INTO %s (%s, EMP_NUMERO, %s, %s%s) VALUES (%d, %s, %s, %s%s)", t.Table, t.Code, t.Date,
                             t.Montant, Type == taRemboursement ? ", REM_OPTION" : "", code, l.Texte(Numero),
                             l.LaDate(Ligne.Date), l.Monnaie(Ligne.Montant),
                             Type == taRemboursement ? ", " + option : std::string()));
  // The caller must keep this code in its line, or saving it again would insert a second row.
  return code;
}

// Each table numbers its own codes, so the type must match the line's, or another event's row
// could go.
void SupprimerEvenement(TTypeEvenementDeblocage Type, int32_t Code) {
  const TTableEvenement t = TableEvenement(Type);
  KELBdd::ExecuterSQL(emprunt::BaseRevision, Format("DELETE FROM %s WHERE %s = %d", t.Table, t.Code, Code));
}

}  // namespace kel
