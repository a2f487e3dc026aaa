// The VAT control statement of a generated return (see EtatControleTVA.h).
#include "vat/returns/EtatControleTVA.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

namespace {

std::unique_ptr<TKELQuery> RequeteControle(const std::string& Sql) { return KELBdd::CreerRequete(BaseTempTVA(), Sql); }

// The "***" values are markers the detail carries in place of a chart account, so they get their
// label here before the chart is looked up.
std::string LibelleCompteEdition(const std::string& Compte) {
  if (Compte == "***DUS") return "Dus clients";
  if (Compte == "***CORRECTION") return "Corrections";
  return LibelleCompte(Compte);
}

std::string Entier(Currency Montant) { return CurrToStr(Currency::DepuisEntier(KELFormater::Arrondi(Montant))); }

}  // namespace

// The order of the steps matters: REF must be filled before any total is taken, FDebutExercice set
// before the earlier returns are loaded, and FDeclare loaded before Construire, which subtracts
// it.
TEtatControleTVA::TEtatControleTVA(int32_t Mois, int32_t Annee, bool Detail)
    : FMois(Mois), FAnnee(Annee), FDetail(Detail), FMoisAnnee(Format("%.2d/%d", Mois, Annee)) {
  // The box of a line: its base box, else its VAT box.
  try {
    KELBdd::ExecuterSQL(BaseTempTVA(), "ALTER TABLE TMP_DETAIL_GEN_TVA ADD REF TEXT(4)");
  } catch (const std::exception&) {
    // The column is there from an earlier statement of the same generation.
  }
  // NULL and "" both count as no base box. This update and the next split the rows between them,
  // so each row gets its REF again whatever an earlier statement left there.
  KELBdd::ExecuterSQL(BaseTempTVA(), "UPDATE TMP_DETAIL_GEN_TVA SET REF = REF_TVA WHERE (REF_HT IS NULL) OR (REF_HT = \"\")");
  KELBdd::ExecuterSQL(BaseTempTVA(), "UPDATE TMP_DETAIL_GEN_TVA SET REF = REF_HT WHERE (REF_HT IS NOT NULL) AND (REF_HT <> \"\")");
  DataModuleBDDCommun().RafraichirDBTemp();
  const TDateTime dernier = EncodeDate(FAnnee, FMois, DaysInAMonth(FAnnee, FMois));
  // A return whose month ends after the close of the open exercise belongs to the next one. With a
  // close on 31/12/2023, the return of 01/2024 ends on 31/01/2024 and counts from 01/01/2024,
  // while that of 12/2023 keeps the start of the open exercise.
  FDebutExercice = FinExercice() < dernier ? FinExercice() + 1 : DebutExercice();
  ChargerDeclarationsExercice();
  Construire();
}

// Months are compared as year * 100 + month, the declared month itself excluded: for an exercise
// begun 01/01/2024 and the return of 04/2024, the range is >= 202401 and < 202404, January to
// March.
void TEtatControleTVA::ChargerDeclarationsExercice() {
  int a = 0, m = 0, j = 0;
  DecodeDate(FDebutExercice, a, m, j);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT CERFA_TVA.CT_ANNEE, CERFA_TVA.CT_MOIS, CERFA_TVA.CT_DOS_REG, LIGNE_CERFA_TVA.LCT_REF, "
             "LIGNE_CERFA_TVA.LCT_HT, LIGNE_CERFA_TVA.LCT_TVA FROM CERFA_TVA INNER JOIN LIGNE_CERFA_TVA ON CERFA_TVA.CT_CODE "
             "= LIGNE_CERFA_TVA.CT_CODE WHERE CERFA_TVA.CT_ACOMPTE = FALSE AND CERFA_TVA.CT_GROUPE = FALSE AND "
             "CERFA_TVA.CT_ASSUJETTI < 2 AND (CERFA_TVA.CT_ANNEE * 100 + CERFA_TVA.CT_MOIS) >= %d AND (CERFA_TVA.CT_ANNEE * "
             "100 + CERFA_TVA.CT_MOIS) < %d",
             a * 100 + m, FAnnee * 100 + FMois));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string regime = Trim(q->Fields()[2]->AsString());
    // A return stored without its own regime is read under the dossier's.
    const TTypeTVA type = regime.empty() ? TypeTVADossier() : TypeTVARegime(regime);
    std::string ref = q->Fields()[3]->AsString();
    if (type == TTypeTVA::ttvaCA3) ref = ConvertirLigneCA3(ref);
    // The key is taken after the conversion, so former codes that convert to one box add up there,
    // as do several rows of one month. A new key starts from zero amounts.
    auto& d = FDeclare[{q->Fields()[0]->AsInteger(), q->Fields()[1]->AsInteger(), ref}];
    d.first += MontantChampTVA(*q->Fields()[4]);
    d.second += MontantChampTVA(*q->Fields()[5]);
  }
}

// Filters on the REF column that the constructor adds and fills, so it depends on that having been
// done. Mois 0 means no date bound; otherwise a negative Sens takes the lines before the 1st of
// the month, and 0 or more those from that day on.
Currency TEtatControleTVA::TotalDetail(const std::string& Boite, const std::string& Chapitre, int32_t Sens, int32_t Mois,
                                       int32_t Annee, const std::string& CompteEdition) {
  std::string sql = std::string("SELECT SUM(") + (Chapitre == "C" ? "MONTANT" : "DETAIL_TVA") +
                    ") FROM TMP_DETAIL_GEN_TVA WHERE REF = " + TexteSQLTVA(Boite) + " AND COLL_DEDUC = " +
                    TexteSQLTVA(Chapitre);
  if (!CompteEdition.empty()) sql += " AND CPT_EDITION = " + TexteSQLTVA(CompteEdition);
  if (Mois != 0) sql += std::string(" AND DATE_ECR ") + (Sens < 0 ? "<" : ">=") + " " + DateSQLTVA(EncodeDate(Annee, Mois, 1));
  std::unique_ptr<TKELQuery> q = RequeteControle(sql);
  return q->Eof() ? Currency() : MontantChampTVA(*q->Fields()[0]);
}

Currency TEtatControleTVA::SommeDeclaree(const std::string& Liste, bool HT) const {
  Currency somme;
  const std::vector<std::string> boites = BoitesListeTVA(Liste);
  int a = 0, m = 0, j = 0;
  DecodeDate(FDebutExercice, a, m, j);
  // Months are numbered year * 12 + month - 1, so the loop crosses a year end without a special
  // case: 12/2023 is 24287 and 01/2024 is 24288, which 24288 / 12 and 24288 % 12 + 1 turn back
  // into 2024 and 1. The declared month is left out.
  for (int32_t cle = a * 12 + m - 1; cle < FAnnee * 12 + FMois - 1; ++cle) {
    Currency mois;
    for (const std::string& b : boites) {
      const auto d = FDeclare.find({cle / 12, cle % 12 + 1, b});
      if (d != FDeclare.end()) mois += HT ? d->second.first : d->second.second;
    }
    // Rounding comes after the boxes of the month are added and before the months are. Two months
    // at 100.40 give 200, where rounding their sum of 200.80 would give 201.
    somme += Currency::DepuisEntier(KELFormater::Arrondi(mois));
  }
  return somme;
}

void TEtatControleTVA::Construire() {
  FLignes.clear();
  // The first month of the declared period, for the split: none on an annual return.
  const int32_t periodicite = PeriodiciteTVA();
  int32_t moisCoupure = 0, anneeCoupure = FAnnee;
  // A periodicity of 1 starts the period two months before the declared one: 02/2024 gives 0,
  // corrected to 12/2023. Values other than 0 and 1 leave moisCoupure at 0, hence no split.
  if (periodicite == 0) {
    moisCoupure = FMois;
  } else if (periodicite == 1) {
    moisCoupure = FMois - 2;
    if (moisCoupure < 1) {
      moisCoupure += 12;
      --anneeCoupure;
    }
  }
  const TDateTime debutPeriode = moisCoupure == 0 ? 0 : EncodeDate(anneeCoupure, moisCoupure, 1);

  struct TLu {
    std::string Chapitre, Ref, RefHT, RefTVA, Compte, Journal, Piece, Libelle;
    TDateTime Date;
    Currency Montant, TVA;
  };
  // The rows are copied and their query released before the loop, which runs total queries of its
  // own on the same database.
  std::vector<TLu> lus;
  {
    // The breaks below compare each row with the previous one only, so the sort must keep chapter,
    // box and account together; DATE_ECR must follow them for the split to fall at the right line.
    std::unique_ptr<TKELQuery> q = RequeteControle(
        "SELECT * FROM TMP_DETAIL_GEN_TVA ORDER BY COLL_DEDUC, REF, CPT_EDITION, DATE_ECR, PIECE, LE_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const auto t = [&](const char* c) { return q->FieldByName(c).AsString(); };
      lus.push_back({t("COLL_DEDUC"), t("REF"), t("REF_HT"), t("REF_TVA"), t("CPT_EDITION"), t("JNL_CODE"), t("PIECE"),
                     t("LIBELLE"), DateChampTVA(q->FieldByName("DATE_ECR")), MontantChampTVA(q->FieldByName("MONTANT")),
                     MontantChampTVA(q->FieldByName("DETAIL_TVA"))});
    }
  }
  bool premier = true, coupee = false;
  std::string chapitre, ref, compte;
  FNombreRangs = static_cast<int>(lus.size());
  int rang = 0;
  for (const TLu& l : lus) {
    ++rang;
    const size_t debut = FLignes.size();
    // A break at one level forces those below it, so an account found in two successive boxes gets
    // a heading and a total in each.
    const bool nouveauChapitre = premier || l.Chapitre != chapitre;
    const bool nouvelleBoite = nouveauChapitre || l.Ref != ref;
    const bool nouveauCompte = nouvelleBoite || l.Compte != compte;
    premier = false;
    chapitre = l.Chapitre;
    ref = l.Ref;
    compte = l.Compte;
    const bool ht = l.Chapitre == "C";
    if (nouveauChapitre) {
      TLigneControleTVA c;
      c.Genre = TLigneControleTVA::Chapitre;
      c.Texte = ht ? "Montant des opérations réalisées" : "TVA déductibles";
      FLignes.push_back(c);
    }
    if (nouvelleBoite) {
      TLigneControleTVA b;
      b.Genre = TLigneControleTVA::Rubrique;
      b.Texte = !l.RefHT.empty() ? LibelleLigneCerfa(1, l.RefHT) : LibelleLigneCerfa(2, l.RefTVA);
      b.Total = TotalDetail(l.Ref, l.Chapitre);
      b.Declare = SommeDeclaree(!l.RefHT.empty() ? l.RefHT : l.RefTVA, ht);
      // Taken from the rounded total so that the printed subtraction holds: a total of 1234.56
      // with 1000 declared leaves 235.
      b.Reste = Currency::DepuisEntier(KELFormater::Arrondi(b.Total)) - b.Declare;
      FLignes.push_back(b);
    }
    if (nouveauCompte) {
      TLigneControleTVA c;
      c.Genre = TLigneControleTVA::Compte;
      c.Texte = l.Compte;
      c.Libelle = LibelleCompteEdition(l.Compte);
      c.Total = TotalDetail(l.Ref, l.Chapitre, 0, 0, 0, l.Compte);
      FLignes.push_back(c);
      coupee = false;
    }
    // Without detail a row adds headings at most. They still take its rank, and a row that opens
    // no heading leaves no line with its own.
    if (!FDetail) {
      for (size_t i = debut; i < FLignes.size(); ++i) FLignes[i].Rang = rang;
      continue;
    }
    TLigneControleTVA d;
    d.Genre = TLigneControleTVA::Detail;
    d.Journal = l.Journal;
    d.Date = l.Date;
    d.Piece = l.Piece;
    d.Libelle = l.Libelle;
    d.Montant = ht ? l.Montant : l.TVA;
    // Within an account the dates ascend, so the first line that passes is the boundary and coupee
    // stops later ones from repeating it. An account with no line in the period shows no balances.
    if (debutPeriode != 0 && !coupee && l.Date >= debutPeriode) {
      d.Coupure = true;
      d.SoldeAvant = TotalDetail(l.Ref, l.Chapitre, -1, moisCoupure, anneeCoupure, l.Compte);
      d.SoldeApres = TotalDetail(l.Ref, l.Chapitre, 1, moisCoupure, anneeCoupure, l.Compte);
      coupee = true;
    }
    FLignes.push_back(d);
    for (size_t i = debut; i < FLignes.size(); ++i) FLignes[i].Rang = rang;
  }
}

bool TEtatControleTVA::ExporterCSV(const std::function<void(int)>& Avancer) const {
  TQRExportCSV csv(0);
  csv.AjouterLigne({Format(" %s - %s", RepertoireDossierEnCours(), NomDossier())});
  csv.AjouterLigne({"Etat de contrôle de TVA"});
  csv.AjouterLigne({FMoisAnnee});
  const auto m = [](Currency c) { return TQRExportCSV::Montant(c); };
  // Counts the detail rows already reported, which can run ahead of the lines: without detail, if
  // the first three rows share one account and the fourth opens another, Avancer gets 1, 2 and 3
  // before the heading of rank 4 is written.
  int rang = 0;
  for (const TLigneControleTVA& l : FLignes) {
    // The rows before this line's are written.
    for (; Avancer && rang < l.Rang - 1; ++rang) Avancer(rang + 1);
    switch (l.Genre) {
      case TLigneControleTVA::Chapitre:
        csv.AjouterLigne({l.Texte, "Total à déclarer (arrondi)", "", "Déjà déclaré"});
        break;
      case TLigneControleTVA::Rubrique:
        csv.AjouterLigne({l.Texte, Entier(l.Total), "-", m(l.Declare), "=", m(l.Reste)});
        break;
      case TLigneControleTVA::Compte:
        csv.AjouterLigne({l.Texte, l.Libelle, m(l.Total)});
        break;
      case TLigneControleTVA::Detail: {
        const std::string date = l.Date == 0 ? std::string() : FormatDateTime("dd/mm/yyyy", l.Date);
        // The balance before takes a row of its own above the line; the balance after shares the
        // line's row, in the columns that are blank on other detail rows.
        if (l.Coupure) {
          csv.AjouterLigne({"", "", "", "", "Solde avant", m(l.SoldeAvant)});
          csv.AjouterLigne({l.Journal, date, l.Piece, l.Libelle, "Solde après", m(l.SoldeApres), m(l.Montant)});
        } else {
          csv.AjouterLigne({l.Journal, date, l.Piece, l.Libelle, "", "", m(l.Montant)});
        }
        break;
      }
    }
  }
  // Reports the last row, and any final rows that added no line, so the progress ends at
  // FNombreRangs.
  for (; Avancer && rang < FNombreRangs; ++rang) Avancer(rang + 1);
  return csv.EcrireFichier("Edition de l'état de contrôle de TVA");
}

}  // namespace kel
