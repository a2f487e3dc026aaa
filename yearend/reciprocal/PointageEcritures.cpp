// The ledger lines and ticks of the reciprocal accounts (see PointageEcritures.h).
#include "yearend/reciprocal/PointageEcritures.h"

#include <algorithm>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/reciprocal/OutilsReciproques.h"

namespace kel {

using namespace reciproques;

namespace {


// Loads the two ledgers behind a comparison line, ticks matching entries and stores the ticks back
// as lists of codes. Charger fills Courant and Parallele, marks the entries whose codes the line
// holds and runs the balances as the rows arrive in date order. The ticking methods then change
// Point in memory and keep SoldePointe and ModifFaite in step. EnregistrerPointage turns the ticks
// back into codes joined by semicolons and posts the line, while ConfirmerPointage does that or
// reloads the last stored ticks. Charger comes first, since the other methods work on whatever the
// lists hold.
std::set<int32_t> EnsembleCodes(const std::string& Liste) {
  std::set<int32_t> r;
  size_t debut = 0;
  // The bound is inclusive, so an empty list or a trailing separator gives one last empty piece,
  // which is skipped. "12;;7" yields the pieces 12, empty and 7, and so the set 7 and 12.
  while (debut <= Liste.size()) {
    const size_t fin = std::min(Liste.find(';', debut), Liste.size());
    const std::string code = Trim(Liste.substr(debut, fin - debut));
    if (!code.empty()) r.insert(StrToInt(code));
    debut = fin + 1;
  }
  return r;
}
std::string JoindreCodes(const std::vector<int32_t>& Codes) {
  std::string r;
  for (int32_t c : Codes) r += (r.empty() ? "" : ";") + std::to_string(c);
  return r;
}

// Running balances continued from the given values.
struct TCumuls {
  Currency Sans, Avec;
  // Avec counts every entry, Sans leaves out the carry-forward ones. A carry-forward debit of 100
  // followed by an ordinary credit of 30 gives SoldeCumAN 100 then 70, and SoldeCum empty then
  // -30.
  void Appliquer(TEcritureGL& E) {
    Avec += E.Debit - E.Credit;
    E.SoldeCumAN = Avec;
    if (E.EstReport()) {
      E.SoldeCum.reset();
    } else {
      Sans += E.Debit - E.Credit;
      E.SoldeCum = Sans;
    }
  }
};

void LireCourantes(std::vector<TEcritureGL>& Liste, const std::string& Alias, const std::string& Compte, TDateTime Debut,
                   TDateTime Fin, const std::set<int32_t>& Points, TCumuls& Cumuls) {
  std::string sql =
      "SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, ECRITURE.JNL_CODE AS JNL, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_CODE, JNL_NATURE FROM "
      "(JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
      "LIGNE_ECRITURE.ECR_CODE WHERE LIGNE_ECRITURE.CPT_CODE = " +
      Jet().Texte(Compte) + " AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + Jet().LaDate(Fin);
  // A Debut of 0 means no lower bound.
  if (Debut != 0) sql += " AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= " + Jet().LaDate(Debut);
  // The balances accumulate in row order, so the sort has to be chronological. LE_CODE settles
  // ties within one day and journal and keeps the order the same from one load to the next.
  sql += " ORDER BY ECR_ANNEE, ECR_MOIS, LE_JOUR, ECRITURE.JNL_CODE, LE_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, sql);
  for (q->First(); !q->Eof(); q->Next()) {
    TEcritureGL e;
    e.LeCode = Entier(*q, "LE_CODE");
    e.Date = EncodeDate(Entier(*q, "ECR_ANNEE"), Entier(*q, "ECR_MOIS"), Entier(*q, "LE_JOUR"));
    e.Jnl = Trim(Brut(*q, "JNL"));
    e.Piece = Brut(*q, "LE_PIECE");
    e.Lib = Brut(*q, "LE_LIB");
    e.Debit = Montant(*q, "LE_DEB_PIV");
    e.Credit = Montant(*q, "LE_CRE_PIV");
    e.JnlNature = Entier(*q, "JNL_NATURE");
    e.Point = Points.count(e.LeCode) != 0;
    Cumuls.Appliquer(e);
    Liste.push_back(std::move(e));
  }
}

}  // namespace

// The carry-forward test comes first, so such a line stays hidden whatever its tick when
// AvecReports is off.
bool TFiltreEcritures::Visible(const TEcritureGL& E) const {
  if (!AvecReports && E.EstReport()) return false;
  if (Affichage == aeNonPointees) return !E.Point;
  if (Affichage == aePointees) return E.Point;
  return true;
}

// This is the text form of TFiltreEcritures::Visible. The two must change together.
std::string FiltreAffichageEcritures(TAffichageEcritures Affichage, bool AvecReports) {
  switch (Affichage) {
    case aeNonPointees:
      return AvecReports ? "E_POINT = Faux" : "E_POINT = Faux AND JNL_NATURE <> 0";
    case aePointees:
      return AvecReports ? "E_POINT = Vrai" : "E_POINT = Vrai AND JNL_NATURE <> 0";
    default:
      return AvecReports ? "" : "JNL_NATURE <> 0";
  }
}

// The parallel ledger is read in one of three ways, depending on whether its exercise starts
// before, on or after the start d of the open one. The open dossier's own account is read up to
// the end date with no lower bound.
void TPointageEcritures::Charger(const TLigneComparaison& Ligne) {
  const TDateTime fin = FComparaison.Fin(), d = FComparaison.Debut();
  Courant.clear();
  Parallele.clear();
  if (!Ligne.Cpt.empty()) {
    TCumuls cumuls;
    LireCourantes(Courant, "DB_D_COMPTA", Ligne.Cpt, 0, fin, EnsembleCodes(Ligne.LePoint), cumuls);
  }
  if (!Ligne.CptPara.empty() && !Ligne.DosPara.empty()) {
    FComparaison.OuvrirDossierLigne(Ligne);
    TDateTime s = 0;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_C_COMMUN", "SELECT DOS_DEB_EX0, DOS_FIN_EX0 FROM DOSSIER WHERE CAB_CODE = " + Jet().Texte(Ligne.CabPara) +
                             " AND DOS_CODE = " + Jet().Texte(Ligne.DosPara));
      if (!q->Eof()) {
        s = q->FieldByName("DOS_DEB_EX0").IsNull() ? 0 : q->FieldByName("DOS_DEB_EX0").AsDateTime();
        FinExercicePara = q->FieldByName("DOS_FIN_EX0").IsNull() ? 0 : q->FieldByName("DOS_FIN_EX0").AsDateTime();
      }
    }
    TCumuls cumuls;
    if (s < d) {
      // The parallel exercise began earlier, so its entries before d are cut off. With s at 1
      // January and d at 1 April, reading and balances start on 1 April.
      LireCourantes(Parallele, AliasCompteReciproque, Ligne.CptPara, d, fin, EnsembleCodes(Ligne.LeParaPoint), cumuls);
    } else if (s == d) {
      // Both exercises start on the same day, so no lower bound is needed.
      LireCourantes(Parallele, AliasCompteReciproque, Ligne.CptPara, 0, fin, EnsembleCodes(Ligne.LeParaPoint), cumuls);
    } else {
      // The parallel exercise starts after d, so the entries from d onwards are taken from the
      // archive tables first and the current ones are appended to the same list, with the same
      // running balances.
      const std::set<int32_t> hle = EnsembleCodes(Ligne.HleParaPoint);
      std::set<int32_t> ailleurs;
      {
        // Archived codes found in the tick details without a current entry code also count as
        // ticked, whichever line recorded them.
        std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(
            "DB_D_COMPTA", "SELECT HLE_PARA_POINT FROM DETAIL_CR_POINTAGE WHERE (LE_PARA_POINT IS NULL OR LE_PARA_POINT = 0) AND "
                           "HLE_PARA_POINT IS NOT NULL AND HLE_PARA_POINT <> 0");
        for (t->First(); !t->Eof(); t->Next()) ailleurs.insert(Entier(*t, "HLE_PARA_POINT"));
      }
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          AliasCompteReciproque,
          "SELECT HE_ANNEE, HE_MOIS, HLE_JOUR, HISTO_ECRITURE.JNL_CODE AS JNL, HLE_PIECE, HLE_LIB, HLE_DEB_PIV, HLE_CRE_PIV, HLE_CODE, "
          "JNL_NATURE FROM (JOURNAL INNER JOIN HISTO_ECRITURE ON JOURNAL.JNL_CODE = HISTO_ECRITURE.JNL_CODE) INNER JOIN "
          "HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE WHERE HISTO_LIGNE_ECRITURE.CPT_CODE = " +
              Jet().Texte(Ligne.CptPara) + " AND DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) >= " + Jet().LaDate(d) +
              " ORDER BY HE_ANNEE, HE_MOIS, HLE_JOUR, HISTO_ECRITURE.JNL_CODE, HLE_CODE");
      for (q->First(); !q->Eof(); q->Next()) {
        TEcritureGL e;
        e.HleCode = Entier(*q, "HLE_CODE");
        e.Date = EncodeDate(Entier(*q, "HE_ANNEE"), Entier(*q, "HE_MOIS"), Entier(*q, "HLE_JOUR"));
        e.Jnl = Trim(Brut(*q, "JNL"));
        e.Piece = Brut(*q, "HLE_PIECE");
        e.Lib = Brut(*q, "HLE_LIB");
        e.Debit = Montant(*q, "HLE_DEB_PIV");
        e.Credit = Montant(*q, "HLE_CRE_PIV");
        e.JnlNature = Entier(*q, "JNL_NATURE");
        e.Point = hle.count(e.HleCode) != 0 || ailleurs.count(e.HleCode) != 0;
        cumuls.Appliquer(e);
        Parallele.push_back(std::move(e));
      }
      // The carry-forward lines of the current exercise already hold what the archive brought.
      if (ExisteReportANouveau(AliasCompteReciproque, Ligne.CptPara, s)) cumuls.Avec = Currency();
      LireCourantes(Parallele, AliasCompteReciproque, Ligne.CptPara, 0, fin, EnsembleCodes(Ligne.LeParaPoint), cumuls);
    }
  }
  ModifFaite = false;
  CalculerSoldePointage();
}

// Only ticked entries that the filter shows are counted, so the sum has to be redone after a
// filter change. A ticked debit of 100 on one side and a ticked credit of 100 on the other give 0.
Currency TPointageEcritures::CalculerSoldePointage() {
  SoldePointe = Currency();
  for (const std::vector<TEcritureGL>* liste : {&Courant, &Parallele})
    for (const TEcritureGL& e : *liste)
      if (e.Point && Filtre.Visible(e)) SoldePointe += e.Debit - e.Credit;
  return SoldePointe;
}

// Gives the state Etat to the first visible parallel entry that doesn't have it yet and whose
// amounts mirror those of Ligne: a debit of 120 looks for a credit of 120 with the same zero on
// the other side. An entry with no amount is refused, as it would pair with any other empty one.
bool TPointageEcritures::PointerEcritureOpposee(bool Etat, const TEcritureGL& Ligne) {
  if (Ligne.Debit == Currency() && Ligne.Credit == Currency()) return false;
  for (TEcritureGL& p : Parallele) {
    if (!Filtre.Visible(p) || p.Point == Etat) continue;
    if (p.Credit != Ligne.Debit || p.Debit != Ligne.Credit) continue;
    p.Point = Etat;
    SoldePointe += Etat ? p.Debit - p.Credit : p.Credit - p.Debit;
    return true;
  }
  return false;
}

// Index is a position in the full list, not a displayed row.
bool TPointageEcritures::PointerManuellement(bool EstParallele, size_t Index, bool RechercheAutomatique) {
  std::vector<TEcritureGL>& liste = EstParallele ? Parallele : Courant;
  if (Index >= liste.size()) return false;
  TEcritureGL& e = liste[Index];
  e.Point = !e.Point;
  SoldePointe += e.Point ? e.Debit - e.Credit : e.Credit - e.Debit;
  // The search also runs when a tick is removed: Etat is then false and a ticked opposite entry is
  // looked for, so that a pair is undone together.
  if (!EstParallele && RechercheAutomatique && !PointerEcritureOpposee(e.Point, e)) {
    KelMessageDlg::Afficher("Aucun montant trouvé !", mtWarning, mbOKSeul);
    // Flag and balance are put back together, and ModifFaite keeps its value because nothing
    // changed in the end.
    e.Point = !e.Point;
    SoldePointe += e.Point ? e.Debit - e.Credit : e.Credit - e.Debit;
    return false;
  }
  ModifFaite = true;
  return true;
}

// Every earlier tick is dropped before matching, the recorded ones included, but the working line
// keeps its lists until EnregistrerPointage runs.
bool TPointageEcritures::PointerAutomatiquement(TTypePointage Type) {
  if (Type == tpAucun) {
    KelMessageDlg::Afficher("Pointage automatique impossible ! \r\nMerci de choisir un type de pointage.", mtWarning, mbOKSeul);
    return false;
  }
  // With a tick filter left on, Visible would hide entries from the matching as their ticks
  // change. The carry-forward setting still applies to the parallel side.
  Filtre.Affichage = aeToutes;
  for (std::vector<TEcritureGL>* liste : {&Courant, &Parallele})
    for (TEcritureGL& e : *liste) e.Point = false;
  SoldePointe = Currency();
  for (TEcritureGL& c : Courant) {
    switch (Type) {
      // One piece number may tick several parallel entries, and several current entries may share
      // them.
      case tpNumeroPiece: {
        const std::string piece = Trim(c.Piece);
        if (piece.empty()) break;
        for (TEcritureGL& p : Parallele)
          if (Filtre.Visible(p) && p.Piece == piece) p.Point = c.Point = true;
        break;
      }
      // The test on p.Point uses each parallel entry once at most: three debits of 50 facing two
      // credits of 50 give two ticked pairs and leave the third debit alone.
      case tpMontantUnPourUn:
        if (c.Debit == Currency() && c.Credit == Currency()) break;
        for (TEcritureGL& p : Parallele)
          if (Filtre.Visible(p) && !p.Point && p.Credit == c.Debit && p.Debit == c.Credit) {
            p.Point = c.Point = true;
            break;
          }
        break;
      case tpMemeMontantMemeDate:
        if (c.Debit == Currency() && c.Credit == Currency()) break;
        for (TEcritureGL& p : Parallele) {
          if (!Filtre.Visible(p) || p.Point || p.Date != c.Date) continue;
          if (c.Debit != Currency() ? p.Credit == c.Debit : p.Debit == c.Credit) {
            p.Point = c.Point = true;
            break;
          }
        }
        break;
      default:
        break;
    }
  }
  CalculerSoldePointage();
  ModifFaite = true;
  return true;
}

bool TPointageEcritures::ToutRetirer() {
  if (KelMessageDlg::Afficher("Vous allez retirer tout le pointage effectué.\r\nÊtes-vous sûr de vouloir continuer ?", mtConfirmation,
                              mbYesNo) != mrYes)
    return false;
  Filtre.Affichage = aeToutes;
  for (std::vector<TEcritureGL>* liste : {&Courant, &Parallele})
    for (TEcritureGL& e : *liste) e.Point = false;
  SoldePointe = Currency();
  ModifFaite = true;
  return true;
}

void TPointageEcritures::EnregistrerPointage(TLigneComparaison& Ligne) {
  std::vector<int32_t> le, lep, hle;
  for (const TEcritureGL& e : Courant)
    if (e.Point) le.push_back(e.LeCode);
  // A nonzero HleCode marks an archived line, so its code goes to the archive list and the others
  // to the current one.
  for (const TEcritureGL& e : Parallele)
    if (e.Point) (e.HleCode != 0 ? hle : lep).push_back(e.HleCode != 0 ? e.HleCode : e.LeCode);
  Ligne.LePoint = JoindreCodes(le);
  Ligne.LeParaPoint = JoindreCodes(lep);
  Ligne.HleParaPoint = JoindreCodes(hle);
  FComparaison.Poster(Ligne);
  ModifFaite = false;
}

void TPointageEcritures::ConfirmerPointage(TLigneComparaison& Ligne) {
  if (!ModifFaite) return;
  if (KelMessageDlg::Afficher("Voulez-vous enregistrer les modifications apportées au pointage des écritures ?", mtConfirmation,
                              mbYesNo) == mrYes) {
    EnregistrerPointage(Ligne);
    return;
  }
  ModifFaite = false;
  Charger(Ligne);
}

// The balances stored in the entries are not recomputed: after a sort on another key they still
// show the chronological figures.
void TPointageEcritures::Trier(std::vector<TEcritureGL>& Liste, TCleTriEcritures Cle) {
  const auto avant = [Cle](const TEcritureGL& a, const TEcritureGL& b) {
    switch (Cle) {
      case ctJnl: return a.Jnl < b.Jnl;
      case ctPiece: return a.Piece < b.Piece;
      case ctLib: return a.Lib < b.Lib;
      case ctDebit: return a.Debit < b.Debit;
      case ctCredit: return a.Credit < b.Credit;
      default: return a.Date < b.Date;
    }
  };
  // Equal keys keep the order they had.
  std::vector<size_t> ordre(Liste.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  // Positions are sorted rather than entries, and the original position settles equal keys, so
  // std::sort gives a stable result.
  std::sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) {
    if (avant(Liste[a], Liste[b])) return true;
    if (avant(Liste[b], Liste[a])) return false;
    return a < b;
  });
  std::vector<TEcritureGL> triee;
  triee.reserve(Liste.size());
  for (size_t i : ordre) triee.push_back(std::move(Liste[i]));
  Liste = std::move(triee);
}

std::string TPointageEcritures::TexteCopie(const std::vector<TEcritureGL>& Liste) const {
  // A line break inside a label would split the row when the text is pasted into a table.
  auto sansRetour = [](std::string s) {
    for (char& c : s)
      if (c == '\r' || c == '\n') c = ' ';
    return s;
  };
  std::string texte = "Date\tJournal\tPièce\tLibellé d'écriture\tDébit\tCrédit\tPointée";
  for (const TEcritureGL& e : Liste) {
    if (!Filtre.Visible(e)) continue;
    texte += "\r\n" + sansRetour(DateToStr(e.Date) + "\t" + e.Jnl + "\t" + e.Piece + "\t" + e.Lib + "\t" + CurrToStr(e.Debit) + "\t" +
                                 CurrToStr(e.Credit) + "\t" + (e.Point ? "Oui" : "Non"));
  }
  return texte;
}

}  // namespace kel
