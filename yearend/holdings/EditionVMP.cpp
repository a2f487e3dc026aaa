// The statement and reconciliation data (see EditionVMP.h).
#include "yearend/holdings/EditionVMP.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/holdings/VMP.h"

namespace kel {

namespace {

// Builds the rows of the securities statement from the register, then reuses them to set the
// register against the ledger. DonneesEditionVMP reads the lines security by security, keeps a
// running share balance and the purchase parcels still open, and sorts the rows for the statement
// once the results are known. CalculerRapprochementVMP asks it for the whole range of categories,
// adds the rows up per security and account, then fills in the ledger's amounts from the
// accounting database. Both databases are only read, and the exercise and revision dates come from
// the dossier context.
std::string DateSqlEdition(TDateTime Date) { return KELValSQLJet::Instance().LaDate(std::floor(Date)); }

// A null column reads as empty and the rest is trimmed, so accounts read from the register and
// from the ledger can be compared directly.
std::string TexteChamp(TKELQuery& Q, const char* Nom) {
  return Q.FieldByName(Nom).IsNull() ? std::string() : Trim(Q.FieldByName(Nom).AsString());
}
double ReelChamp(TKELQuery& Q, const char* Nom) { return Q.FieldByName(Nom).IsNull() ? 0 : Q.FieldByName(Nom).AsFloat(); }
Currency MontantChamp(TKELQuery& Q, const char* Nom) { return Currency::DepuisDouble(ReelChamp(Q, Nom)); }
TDateTime DateChamp(TKELQuery& Q, const char* Nom) { return Q.FieldByName(Nom).IsNull() ? 0 : Q.FieldByName(Nom).AsDateTime(); }

}  // namespace

std::vector<TLigneEditionVMP> DonneesEditionVMP(const std::string& CategDeb, const std::string& CategFin, bool AffDetCession,
                                                bool PasAffCessionZero) {
  const KELValSQL& v = KELValSQLJet::Instance();
  // The order of this query carries the calculation. The lines of a security must come together,
  // because balance and parcels restart when VMP_CODE changes. On equal dates mode "A" sorts
  // before "C", so shares bought on the day of a disposal are already in the parcels when it is
  // matched.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      "SELECT VMP.VMP_CATEG, LGN_VMP_CODE, VMP_COURS, VMP_DATE, VMP_CPT, VMP_LIB, VMP_PROV_CLOT, VMP_PROV_OUV, VMP_DOT_REP, "
      "LGN_VMP_LIB, LGN_VMP_DATE, LGN_VMP_TYPE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_PIECE, LIGNE_VMP.VMP_CODE "
      "FROM VMP INNER JOIN LIGNE_VMP ON VMP.VMP_CODE = LIGNE_VMP.VMP_CODE WHERE (VMP.VMP_CATEG >= " + v.Texte(CategDeb) +
          ") AND (VMP.VMP_CATEG <= " + v.Texte(CategFin) + ") AND (LGN_VMP_DATE <= " + DateSqlEdition(DateRevision()) +
          ") ORDER BY LIGNE_VMP.VMP_CODE, VMP.VMP_CATEG, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_CODE");
  std::vector<TLigneEditionVMP> lignes;
  std::vector<TLotVMP> lots;
  int32_t precedent = -1;
  double solde = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneEditionVMP l;
    l.Code = q->FieldByName("VMP_CODE").AsInteger();
    if (l.Code != precedent) {
      solde = 0;
      lots.clear();
      precedent = l.Code;
    }
    l.LgnCode = q->FieldByName("LGN_VMP_CODE").AsInteger();
    l.Categ = TexteChamp(*q, "VMP_CATEG");
    l.Cpt = TexteChamp(*q, "VMP_CPT");
    l.Lib = TexteChamp(*q, "VMP_LIB");
    l.ProvClot = MontantChamp(*q, "VMP_PROV_CLOT");
    l.ProvOuv = MontantChamp(*q, "VMP_PROV_OUV");
    l.DotRep = MontantChamp(*q, "VMP_DOT_REP");
    l.Cours = KELFormater::ArrondiDecimal(ReelChamp(*q, "VMP_COURS"), 5);
    l.DateCours = DateChamp(*q, "VMP_DATE");
    l.LgnLib = TexteChamp(*q, "LGN_VMP_LIB");
    l.LgnPiece = TexteChamp(*q, "LGN_VMP_PIECE");
    l.Date = DateChamp(*q, "LGN_VMP_DATE");
    l.Type = TexteChamp(*q, "LGN_VMP_TYPE");
    l.Mode = TexteChamp(*q, "LGN_VMP_MODE");
    l.Qte = ReelChamp(*q, "LGN_VMP_QTE");
    l.Montant = MontantChamp(*q, "LGN_VMP_MONTANT");
    l.PU = TVMP::PrixUnitaire(l.Montant, l.Qte);
    // Any mode other than "A" takes shares out. Rounding at each step keeps binary residues from
    // building up, so that a holding sold out compares equal to 0 further down.
    solde = KELFormater::ArrondiDecimal(l.Mode == "A" ? solde + l.Qte : solde - l.Qte, 5);
    l.SoldeTitre = solde;
    std::vector<TPartCessionVMP> parts;
    if (l.Mode != "A") {
      // The parcels hold what the earlier disposals left, so the lines have to be handled in
      // order. With parcels of 10 shares at 20.00 and 5 at 30.00, a sale of 12 at 40.00 takes 10
      // from the first and 2 from the second: 200.00 + 20.00 gives a result of 220.00, and 3
      // shares at 30.00 remain for the next disposal.
      TVMP::ImputerCession(lots, l.PU, l.Qte, &parts);
      Currency total;
      for (const TPartCessionVMP& p : parts) total += p.PlusMoinsValue;
      l.PlusMoinsValue = KELFormater::ArrondiDecimal(total, 2);
      // The parcels' quantities are kept as amounts.
      for (TLotVMP& lot : lots) lot.Qte = KELFormater::ArrondiDecimal(lot.Qte, 4);
    } else {
      lots.push_back({l.Qte, l.PU, l.Date});
    }
    lignes.push_back(l);
    // Detail rows copy the security, line code, category and date of their disposal. This keeps
    // them right behind it through the stable sort and lets the removal below take them along with
    // it.
    if (AffDetCession)
      for (const TPartCessionVMP& p : parts) {
        TLigneEditionVMP d;
        d.Code = l.Code;
        d.LgnCode = l.LgnCode;
        d.Categ = l.Categ;
        d.LgnLib = "Calcul de la cession du " + DateToStr(l.Date) + " - Achat du " + DateToStr(p.DateAchat);
        d.Mode = "D";
        d.Date = l.Date;
        d.Qte = p.Qte;
        d.PU = p.PU;
        d.PlusMoinsValue = KELFormater::ArrondiDecimal(p.PlusMoinsValue, 2);
        d.Cours = l.Cours;
        d.DateCours = l.DateCours;
        lignes.push_back(d);
      }
  }
  if (PasAffCessionZero) {
    std::vector<TLigneEditionVMP> videes;
    // The emptying disposals are copied out first, because erasing from the vector while walking
    // it would invalidate the loop. The mode is tested as well, since detail rows leave SoldeTitre
    // at 0 too.
    for (const TLigneEditionVMP& l : lignes)
      if (l.Mode == "C" && l.SoldeTitre == 0) videes.push_back(l);
    for (const TLigneEditionVMP& c : videes)
      std::erase_if(lignes, [&c](const TLigneEditionVMP& l) {
        const double j = std::floor(l.Date), jc = std::floor(c.Date);
        return l.Code == c.Code && ((j <= jc && l.LgnCode <= c.LgnCode) || (j == jc && l.Mode == "C" && l.SoldeTitre == 0));
      });
  }
  // The statement's order: category, date, order of making (stable).
  std::stable_sort(lignes.begin(), lignes.end(), [](const TLigneEditionVMP& a, const TLigneEditionVMP& b) {
    return std::tie(a.Categ, a.Date) < std::tie(b.Categ, b.Date);
  });
  return lignes;
}

TRapprochementVMP CalculerRapprochementVMP(std::size_t TailleLot) {
  TRapprochementVMP r;
  std::string premiere, derniere;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT Min(VMP_CATEG) AS PREMIERE, Max(VMP_CATEG) AS DERNIERE FROM VMP");
    q->First();
    // Min and Max return one row even over an empty table, so the null test is what recognises an
    // empty register.
    if (q->Eof() || q->Fields()[0]->IsNull()) return r;
    premiere = TexteChamp(*q, "PREMIERE");
    derniere = TexteChamp(*q, "DERNIERE");
  }
  const double s = std::floor(DebutExercice()), e = std::floor(FinExercice()), rev = std::floor(DateRevision());
  std::map<std::pair<int32_t, std::string>, size_t> index;
  std::set<std::string> comptes;
  // Detail rows are left out because they repeat the result of their disposal and would count it
  // twice. Sold-out securities are kept, as their movements still belong in the account's figures.
  for (const TLigneEditionVMP& l : DonneesEditionVMP(premiere, derniere, false, false)) {
    if (l.Cpt.empty()) {
      if (std::find(r.SansCompte.begin(), r.SansCompte.end(), l.Lib) == r.SansCompte.end()) r.SansCompte.push_back(l.Lib);
      continue;
    }
    // Sorting by date within a category can mix the lines of several securities, so a row is found
    // by its code and account, not by its neighbours. The value stored is a position in r.Lignes,
    // which holds only while that vector is appended to; the final sort must therefore stay after
    // this loop.
    auto [it, nouveau] = index.try_emplace({l.Code, l.Cpt}, r.Lignes.size());
    if (nouveau) {
      TLigneRappVMP x;
      x.Code = l.Code;
      x.Compte = l.Cpt;
      x.CompteLib = LibelleCompte(l.Cpt);
      x.Categ = l.Categ;
      x.Lib = l.Lib;
      x.Date = l.Date;
      r.Lignes.push_back(x);
      comptes.insert(l.Cpt);
    }
    // Taken after the push_back above, which may move the elements and leave an earlier reference
    // dangling.
    TLigneRappVMP& x = r.Lignes[it->second];
    const double d = std::floor(l.Date);
    const Currency p = KELFormater::ArrondiMonnetaire(l.PlusMoinsValue);
    // The opening value is kept at cost: a disposal removes its proceeds less its gain. Purchases
    // of 1000.00 and a sale for 600.00 with a gain of 100.00, all before the exercise, leave
    // 1000.00 - 600.00 + 100.00 = 500.00.
    if (l.Mode == "C" && d < s) x.Montant = x.Montant - l.Montant + l.PlusMoinsValue;
    if (l.Mode == "A" && d < s) x.Montant += l.Montant;
    if (l.Mode == "A" && d >= s && d <= rev) x.AchatExN += l.Montant;
    if (l.Mode == "C" && d >= s && d <= rev) x.CessionExN += l.Montant;
    if (l.PlusMoinsValue != Currency()) x.PlusMoinsValue += p;
    if (d >= s && d <= (nouveau ? rev : e)) x.TotPMVEx += p;
  }
  // The ledger's figures, the accounts TailleLot at a time.
  const KELValSQL& v = KELValSQLJet::Instance();
  const std::string jusqua = DateSqlEdition(DateRevision());
  const std::string jointure =
      " FROM((LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON "
      "ECRITURE.JNL_CODE = JOURNAL.JNL_CODE) WHERE ";
  const std::vector<std::string> liste(comptes.begin(), comptes.end());
  // A size of 0 would keep the loop from advancing, hence at least 1. With 150, a list of 320
  // accounts is read in three rounds, starting at 0, 150 and 300.
  const size_t lot = std::max<size_t>(TailleLot, 1);
  for (size_t debut = 0; debut < liste.size(); debut += lot) {
    std::string in;
    for (size_t i = debut; i < std::min(liste.size(), debut + lot); ++i) in += (in.empty() ? "" : ",") + v.Texte(liste[i]);
    // Runs one query grouped by account and copies its columns into every row holding that
    // account. Two securities sharing an account thus carry the same ledger amounts, to be taken
    // once per account and not added up. An account the query does not return keeps 0.
    const auto lire = [&](const std::string& Requete, const std::vector<std::pair<const char*, Currency TLigneRappVMP::*>>& Champs) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete);
      for (q->First(); !q->Eof(); q->Next()) {
        const std::string compte = TexteChamp(*q, "CPT_CODE");
        for (TLigneRappVMP& x : r.Lignes)
          if (x.Compte == compte)
            for (const auto& [nom, champ] : Champs) x.*champ = MontantChamp(*q, nom);
      }
    };
    lire("SELECT SUM(LE_DEB_PIV - LE_CRE_PIV) AS DebEx, CPT_CODE" + jointure + "JOURNAL.JNL_NATURE = 0 AND CPT_CODE IN (" + in +
             ") GROUP BY CPT_CODE",
         {{"DebEx", &TLigneRappVMP::ComptaDebEx}});
    lire("SELECT SUM(LE_DEB_PIV) As Achat, SUM(LE_CRE_PIV) As Cession, CPT_CODE" + jointure +
             "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + jusqua + " AND JOURNAL.JNL_NATURE = 3 AND CPT_CODE IN (" + in +
             ") GROUP BY CPT_CODE",
         {{"Achat", &TLigneRappVMP::ComptaAchat}, {"Cession", &TLigneRappVMP::ComptaCession}});
    lire("SELECT SUM(LE_DEB_PIV - LE_CRE_PIV) As PMValExo, CPT_CODE" + jointure + "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " +
             jusqua + " AND JOURNAL.JNL_NATURE = 5 AND CPT_CODE IN (" + in + ") GROUP BY CPT_CODE",
         {{"PMValExo", &TLigneRappVMP::ComptaPMValExo}});
    // The journals are not joined here, so the balance takes in the entries whatever their
    // journal.
    lire("SELECT SUM(LE_DEB_PIV - LE_CRE_PIV) As SoldeCompteCompta, CPT_CODE FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON "
         "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " +
             jusqua + " AND CPT_CODE IN (" + in + ") GROUP BY CPT_CODE",
         {{"SoldeCompteCompta", &TLigneRappVMP::ComptaSolde}});
  }
  // EditionRapprochementVMP opens a new account whenever Compte changes, so the rows of one
  // account have to be adjacent.
  std::stable_sort(r.Lignes.begin(), r.Lignes.end(), [](const TLigneRappVMP& a, const TLigneRappVMP& b) {
    return std::tie(a.Compte, a.Categ) < std::tie(b.Compte, b.Categ);
  });
  return r;
}

}  // namespace kel
