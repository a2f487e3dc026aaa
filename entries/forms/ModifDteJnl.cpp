// The change of date and journal of stored entries, or their copy (see ModifDteJnl.h).
#include "entries/forms/ModifDteJnl.h"

#include <algorithm>
#include <map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/forms/VisuEcr.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Builds the inside of an SQL IN (...) list: codes 12 and 15 give "12,15". An empty vector gives
// an empty string, which would make the IN clause invalid, so the caller must rule that case out
// first.
std::string ListeCodesModif(const std::vector<int32_t>& Codes) {
  std::string s;
  for (const int32_t c : Codes) s += (s.empty() ? "" : ",") + std::to_string(c);
  return s;
}

// The date is split over two tables: year and month belong to the entry, the day to the line. The
// query passed in must select ECR_ANNEE, ECR_MOIS and LE_JOUR and stand on a row.
TDateTime DateLigneModif(TKELQuery& q) {
  return DateLigneVisu(q.FieldByName("ECR_ANNEE").AsInteger(), q.FieldByName("ECR_MOIS").AsInteger(),
                       q.FieldByName("LE_JOUR").AsInteger());
}

bool DernierJourDuMois(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return j == DaysInAMonth(a, m);
}

// Reads a null amount as zero, so that debit and credit can be swapped and passed on without a
// null test at each use.
Currency MontantChamp(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }

}  // namespace

// Works on a month count so that year ends need no special case. With O = 31/01/2024, N =
// 15/03/2024 and D = 29/02/2024, mois is 2 and, D being a month's last day, the result is
// 30/04/2024.
TDateTime DecalerDateEcheance(TDateTime D, TDateTime N, TDateTime O) {
  int aD = 0, mD = 0, jD = 0, aN = 0, mN = 0, jN = 0, aO = 0, mO = 0, jO = 0;
  DecodeDate(D, aD, mD, jD);
  DecodeDate(N, aN, mN, jN);
  DecodeDate(O, aO, mO, jO);
  const int mois = (aN - aO) * 12 + (mN - mO);
  TDateTime r = D;
  if (mois != 0) {
    // Months are counted from zero here, hence mD - 1 before the division and + 1 after it.
    // Without that shift, a December date would come out as month 0 of the next year.
    int total = aD * 12 + (mD - 1) + mois;
    const int a = total / 12, m = total % 12 + 1;
    const int fin = DaysInAMonth(a, m);
    r = EncodeDate(a, m, DernierJourDuMois(D) ? fin : std::min(jD, fin));
  } else {
    // With O = 10/03 and N = 20/03, a due date of 10/04 becomes 20/04 and one of 25/04 stays. The
    // day is then capped by the month's length: for N = 31/03, a due date of 10/04 becomes 30/04.
    const int jour = (jD == jO || jD < jN) ? jN : jD;
    r = EncodeDate(aD, mD, std::min(jour, DaysInAMonth(aD, mD)));
  }
  // The shift alone can still land too early: a due date of 05/03 on a line moved from 10/03 to
  // 20/04 becomes 05/04, which is raised to 20/04.
  return r < N ? N : r;
}

// Day 30 of April copied to May gives 31, because it closed its month; day 30 of January gives 28
// in February 2023 but stays 30 in March. When source and target months are the same, the day
// comes back unchanged.
int32_t JourLigneCopie(int32_t Jour, int32_t AnneeSource, int32_t MoisSource, int32_t AnneeCible, int32_t MoisCible) {
  const int32_t fin = DaysInAMonth(AnneeCible, MoisCible);
  if (Jour > fin || Jour == DaysInAMonth(AnneeSource, MoisSource)) return fin;
  return Jour;
}

bool ControlerVerrousModifDteJnl(const TModifDteJnl& Demande) {
  if (Demande.Codes.empty()) return false;
  if (!Demande.Copie) {
    // Only a single entry is also tested for being edited, a non-empty answer from
    // LireEcritureEnCours meaning that it is. A list is tested for validation alone and stops at
    // the first validated entry.
    if (Demande.Codes.size() == 1) {
      if (EcritureValidee(Demande.Codes.front(), true)) return false;
      if (!LireEcritureEnCours(Demande.Codes.front(), true).empty()) return false;
    } else {
      for (const int32_t code : Demande.Codes)
        if (EcritureValidee(code, true)) return false;
    }
  }
  return true;
}

// The tests run in a fixed order and the first failure ends them, so the user meets one obstacle
// at a time. Nothing is written here; ExecuterModifDteJnl does the work and doesn't repeat these
// checks.
bool ControlerDateModifDteJnl(const TModifDteJnl& Demande) {
  if (!Demande.ModifierDate) return true;
  // Keeps the two queries below from being built with an empty IN () list.
  if (Demande.Codes.empty()) return false;
  const std::string liste = ListeCodesModif(Demande.Codes);
  const bool modeJour = Demande.Jour > 0;
  TDateTime nouvelle = 0;
  // In month mode the 1st stands for the whole month in the comparisons that follow. In day mode
  // this also rejects days that don't exist, such as 31/04.
  if (!TryEncodeDate(Demande.Annee, Demande.Mois, modeJour ? Demande.Jour : 1, nouvelle)) {
    KelMessageDlg::Afficher("Date incorrecte !", mtWarning, mbOKSeul);
    return false;
  }
  if (!AutoriserFonction("RSUP") && !SaisieSuperviseeActive()) {
    TDateTime derniere = 0;
    auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                  "SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                                  "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_CODE IN (" +
                                      liste + ")",
                                  false);
    q->Open();
    // Keeps the latest line date over all the requested entries, since lines of one entry can have
    // different days. It stays 0 if the query finds no line.
    for (q->First(); !q->Eof(); q->Next()) derniere = std::max(derniere, DateLigneModif(*q));
    const TDateTime revision = DateRevision();
    // Both ends of the change count: taking a line out of the revised period matters as much as
    // bringing one into it. The bound is inclusive, so a date equal to the revision date triggers
    // the account test.
    if (revision >= derniere || revision >= nouvelle) {
      // One date on or before FinExercice() is enough for either column to count. With a year end
      // of 31/12/2024, moving a line from 15/01/2025 to 10/12/2024 tests both columns; moving it
      // from 15/01/2025 to 10/02/2025 tests COL_CODE_SUP_NP1 only.
      const std::string condition = derniere <= FinExercice() || nouvelle <= FinExercice()
                                        ? "((COL_CODE_SUP <> \"\") OR (COL_CODE_SUP_NP1 <> \"\"))"
                                        : "(COL_CODE_SUP_NP1 <> \"\")";
      auto n = KELBdd::CreerRequete(
          "DB_D_COMPTA",
          Format("SELECT COUNT(LIGNE_ECRITURE.CPT_CODE) AS NBENREG  FROM LIGNE_ECRITURE LEFT JOIN BALANCE ON "
                 "LIGNE_ECRITURE.CPT_CODE = BALANCE.CPT_CODE WHERE %s AND ECR_CODE IN (%s)",
                 condition, liste),
          false);
      n->Open();
      if (!n->IsEmpty() && n->FieldByName("NBENREG").AsInteger() > 0) {
        KelMessageDlg::Afficher("Vous ne pouvez pas modifier cette écriture car un compte a été supervisé !",
                                mtWarning, mbOKSeul);
        return false;
      }
    }
  }
  // The lock date itself is refused too. As month mode compares the 1st, a lock on 15/03 refuses
  // the whole of March.
  if (BlocageEntrepriseActif() && DateBlocageEntreprise() >= nouvelle) {
    KelMessageDlg::Afficher(
        "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
            DateToStr(DateBlocageEntreprise()),
        mtWarning, mbOKSeul);
    return false;
  }
  if (JournalBloqueALaDate(Demande.Journal, ojModification, true, nouvelle)) return false;
  // A copy leaves the source lines where they are, so only a move can separate a reconciled line
  // from its date.
  if (!Demande.Copie) {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                  "SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                                  "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE LE_RAPP <> 0 AND "
                                  "ECRITURE.ECR_CODE IN (" +
                                      liste + ")",
                                  false);
    q->Open();
    bool bouge = false;
    // Stops at the first line whose date would change, as one is enough to ask. In month mode the
    // day isn't compared: a reconciled line of 12/03 sent to March raises no question.
    for (q->First(); !q->Eof() && !bouge; q->Next())
      bouge = q->FieldByName("ECR_ANNEE").AsInteger() != Demande.Annee ||
              q->FieldByName("ECR_MOIS").AsInteger() != Demande.Mois ||
              (modeJour && q->FieldByName("LE_JOUR").AsInteger() != Demande.Jour);
    if (bouge && KelMessageDlg::Afficher("Attention ! Des lignes d'écritures ont été rapprochées.\r\nVoulez vous "
                                         "continuer ?",
                                         mtConfirmation, mbYesNo) != mrYes)
      return false;
  }
  // Month mode passes the month's last day here, whereas the comparisons above used the 1st, so
  // the two ends of the month are both examined.
  TErreurEcriture e = ControlerDateEcriture(modeJour ? Demande.Jour : DaysInAMonth(Demande.Annee, Demande.Mois),
                                            Demande.Mois, Demande.Annee, true, "");
  // A call from the OCR entry accepts eeSupN, and returns before AfficherErreurEcriture so that no
  // message appears for it.
  if (Demande.AppelDepuisSaisieOCR && e == eeSupN) return true;
  AfficherErreurEcriture(e);
  return e == eeOk;
}

// Reads the source lines in LE_ORDRE order, leaving out those with LE_CONV set, and feeds them one
// by one to a generator that is validated at the end. ExecuterModifDteJnl passes the entry's own
// period when the date isn't changed.
int32_t CopierEcritureDateJnl(int32_t EcrCode, const TModifDteJnl& Demande, int32_t Annee, int32_t Mois) {
  auto q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT ECRITURE.ECR_CODE, ECR_MON, LE_PIECE, LE_FACTURE, LE_JOUR, ECR_MOIS, ECR_ANNEE, LE_LIB, "
             "LE_DEB_ORG, LE_CRE_ORG, CPT_CODE, LE_CODE, TVA_CODE, LE_TAUX\r\n"
             "FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE\r\n"
             "WHERE (ECRITURE.ECR_CODE = %d) AND (LE_CONV = FALSE) ORDER BY LE_ORDRE",
             EcrCode),
      false);
  q->Open();
  if (q->IsEmpty()) throw EGestion(Format("Ecriture %d introuvable !", EcrCode));
  // The requested currency replaces the source's only when it isn't empty. Only the first
  // character is used below, with 'E' when both are empty.
  const std::string monnaie = Demande.ModifierDevise && !Demande.Devise.empty() ? Demande.Devise
                                                                                  : q->FieldByName("ECR_MON").AsString();
  TGenererEcriture g;
  g.SetMAJBalance(true);
  g.SetControles(false);
  g.SetAnalytique(true);
  g.CreerCompte = false;
  std::string refus;
  // Keeps the first refusal only, so that later errors can't hide the cause; echec prefers this
  // text to the message of the returned code.
  g.SetMethodeErreurEcriture([&refus](TErreurEcriture& e) {
    if (refus.empty()) refus = MessageErreurEcriture(e);
  });
  // The copy is stored whole or not at all: the header and the lines written so far go with a refusal.
  const auto echec = [&](TErreurEcriture e) {
    g.Annuler();
    const std::string message = !refus.empty() ? refus : MessageErreurEcriture(e);
    throw EGestion("Copie de l'écriture impossible : " + (message.empty() ? Format("erreur %d", static_cast<int>(e))
                                                                            : message));
  };
  TErreurEcriture e = g.InitEcriture(Annee, static_cast<uint8_t>(Mois), monnaie.empty() ? 'E' : monnaie[0],
                                     Demande.Journal, false, "", "", TStatutEcriture::tseSaisie, 0, 0);
  if (e != eeOk) echec(e);
  try {
    for (q->First(); !q->Eof(); q->Next()) {
      // A day asked for applies to each line, whatever its original day; otherwise each line keeps
      // its own, adjusted to the target month by JourLigneCopie.
      const int32_t jour = Demande.ModifierDate && Demande.Jour > 0
                               ? Demande.Jour
                               : JourLigneCopie(q->FieldByName("LE_JOUR").AsInteger(),
                                                q->FieldByName("ECR_ANNEE").AsInteger(),
                                                q->FieldByName("ECR_MOIS").AsInteger(), Annee, Mois);
      Currency deb = MontantChamp(q->FieldByName("LE_DEB_ORG")), cre = MontantChamp(q->FieldByName("LE_CRE_ORG"));
      // The analytic amounts are swapped by the same flag further down. The two swaps must stay
      // together, or a reversed line would carry a breakdown on the opposite side.
      if (Demande.Inversion) std::swap(deb, cre);
      const std::string compte = q->FieldByName("CPT_CODE").AsString();
      // The Modifier flags decide, not the content: with ModifierPiece set and Piece empty, the
      // copy gets an empty piece instead of the source's.
      e = g._AjouterLigne(static_cast<uint8_t>(jour),
                          Demande.ModifierPiece ? Demande.Piece : q->FieldByName("LE_PIECE").AsString(),
                          Demande.ModifierFacture ? Demande.Facture : q->FieldByName("LE_FACTURE").AsString(),
                          Demande.ModifierLibelle ? Demande.Libelle : q->FieldByName("LE_LIB").AsString(), deb, cre,
                          compte, q->FieldByName("TVA_CODE").AsString(), q->FieldByName("LE_TAUX").AsFloat(), 0, 'R',
                          Currency(), "", "", "", false, Currency(), "", "");
      if (e != eeOk) echec(e);
      auto cle = KELBdd::CreerRequete("DB_D_COMPTA",
                                      "SELECT CR_AUTO FROM COMPTE INNER JOIN CLE_REPARTITION ON COMPTE.CR_CODE = "
                                      "CLE_REPARTITION.CR_CODE WHERE COMPTE.CPT_CODE = :CPT",
                                      false);
      cle->ParamByName("CPT").SetAsString(compte);
      cle->Open();
      // For an account whose key has CR_AUTO true, the source's analytic rows aren't copied. An
      // account without a key, or with a null CR_AUTO, goes on to the copy below.
      if (!cle->IsEmpty() && !cle->FieldByName("CR_AUTO").IsNull() && cle->FieldByName("CR_AUTO").AsBoolean()) continue;
      auto ana = KELBdd::CreerRequete(
          "DB_D_COMPTA", Format("SELECT * FROM ANALYTIQUE WHERE LE_CODE = %d", q->FieldByName("LE_CODE").AsInteger()),
          false);
      ana->Open();
      for (ana->First(); !ana->Eof(); ana->Next()) {
        Currency aDeb = MontantChamp(ana->FieldByName("ANA_DEB_ORG")), aCre = MontantChamp(ana->FieldByName("ANA_CRE_ORG"));
        if (Demande.Inversion) std::swap(aDeb, aCre);
        // The first argument is the zero-based index of the line just added, so this must come
        // after _AjouterLigne and before the next line: after the third line, GetNbLignes() - 1 is
        // 2.
        g.AjouterAnalytique(g.GetNbLignes() - 1, ana->FieldByName("ANA_N1").AsString(),
                            ana->FieldByName("ANA_N2").AsString(), ana->FieldByName("ANA_N3").AsString(), "", aDeb,
                            aCre, false, Currency(), Currency());
      }
    }
    e = g.Valider(true);
  } catch (const EGestion&) {
    // A refusal raised by echec inside the loop has already called Annuler, which is then called a
    // second time here. This block is needed for an EGestion thrown by the calls themselves.
    g.Annuler();
    throw;
  }
  if (e != eeOk) echec(e);
  return g.GetEcriture().ECR_CODE;
}

// Expects both Controler functions to have accepted the request. An exception on one entry leaves
// the loop, so the following entries, the journal update and the due-date question are not
// reached.
void ExecuterModifDteJnl(const TModifDteJnl& Demande, const std::function<void()>& Progression) {
  TGenererEcritureLocale local(TModeGenerationEcriture::tmgeMultiEcriture);
  // The lines whose due dates fall before the new date, with their date before the move.
  std::map<int32_t, TDateTime> lignesEcheances;
  TDateTime nouvelle = 0;
  if (Demande.ModifierDate) TryEncodeDate(Demande.Annee, Demande.Mois, Demande.Jour > 0 ? Demande.Jour : 1, nouvelle);
  TDateTime derniereCible = 0;
  for (const int32_t code : Demande.Codes) {
    int32_t annee = Demande.Annee, mois = Demande.Mois;
    if (Demande.ModifierDate) {
      // The old line date must be read before TrfEcriture overwrites it, because
      // DecalerDateEcheance needs it later. The map holds one date per line, even when several of
      // its due dates fall before the new one.
      if (!Demande.Copie && GestionEcheancesActive()) {
        auto q = KELBdd::CreerRequete(
            "DB_D_COMPTA",
            Format("SELECT LIGNE_ECRITURE.LE_CODE AS LE_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, ECH_DATE FROM ECRITURE "
                   "INNER JOIN (LIGNE_ECRITURE INNER JOIN ECHEANCE ON LIGNE_ECRITURE.LE_CODE = ECHEANCE.LE_CODE) ON "
                   "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (ECRITURE.ECR_CODE = %d)",
                   code),
            false);
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
          if (q->FieldByName("ECH_DATE").AsDateTime() < nouvelle)
            lignesEcheances.emplace(q->FieldByName("LE_CODE").AsInteger(), DateLigneModif(*q));
      }
    } else {
      // With the date unchanged, each entry keeps its own period, so annee and mois can differ
      // from one turn to the next.
      auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                    Format("SELECT ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE (ECR_CODE = %d)", code), false);
      q->Open();
      if (q->IsEmpty()) throw EGestion(Format("Ecriture %d introuvable !", code));
      annee = q->FieldByName("ECR_ANNEE").AsInteger();
      mois = q->FieldByName("ECR_MOIS").AsInteger();
    }
    if (Demande.Copie) {
      CopierEcritureDateJnl(code, Demande, annee, mois);
    } else {
      TErreurEcriture e = local.TrfEcriture(code, annee, mois, Demande.Journal,
                                            Demande.ModifierDate ? Demande.Jour : 0, Demande.ModifierPiece,
                                            Demande.ModifierFacture, Demande.ModifierLibelle, Demande.ModifierDevise,
                                            Demande.Piece, Demande.Facture, Demande.Libelle, Demande.Devise);
      if (e != eeOk) {
        const std::string message = MessageErreurEcriture(e);
        throw EGestion(message.empty() ? Format("Ecriture %d : transfert impossible !", code) : message);
      }
      local.Synchroniser(false, code, false);
    }
    // Periods are compared as the 1st of their month: entries landing in 11/2023 and 03/2024 leave
    // 01/03/2024.
    derniereCible = std::max(derniereCible, EncodeDate(annee, mois, 1));
    if (Progression) Progression();
  }
  // The target journal's last period and piece.
  auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_DER_ANNEE, JNL_DER_MOIS FROM JOURNAL WHERE JNL_CODE = :J",
                                false);
  j->ParamByName("J").SetAsString(Demande.Journal);
  j->Open();
  if (!j->IsEmpty() && derniereCible != 0) {
    const int32_t a = j->FieldByName("JNL_DER_ANNEE").AsInteger(), m = j->FieldByName("JNL_DER_MOIS").AsInteger();
    TDateTime der = 0;
    // The order of the tests matters: nulls are ruled out first, then TryEncodeDate fills der for
    // the last comparison. The stored period only moves forward: a journal at 05/2024 keeps it
    // when entries land in 03/2024.
    if (j->FieldByName("JNL_DER_ANNEE").IsNull() || j->FieldByName("JNL_DER_MOIS").IsNull() ||
        !TryEncodeDate(a, m, 1, der) || der < derniereCible) {
      int aa = 0, mm = 0, jj = 0;
      DecodeDate(derniereCible, aa, mm, jj);
      auto u = KELBdd::CreerRequete("DB_D_COMPTA",
                                    "UPDATE JOURNAL SET JNL_DER_ANNEE = :A, JNL_DER_MOIS = :M WHERE JNL_CODE = :J", false);
      u->ParamByName("A").SetAsInteger(aa);
      u->ParamByName("M").SetAsInteger(mm);
      u->ParamByName("J").SetAsString(Demande.Journal);
      u->ExecSQL();
    }
  }
  // An empty piece edit (always so in month mode) has no piece to record: the journal keeps its own.
  if (Demande.ListeDonnee && !Trim(Demande.Piece).empty()) {
    auto p = KELBdd::CreerRequete("DB_D_COMPTA", "UPDATE JOURNAL SET JNL_DER_PIECE = :P WHERE JNL_CODE = :J", false);
    p->ParamByName("P").SetAsString(Demande.Piece);
    p->ParamByName("J").SetAsString(Demande.Journal);
    p->ExecSQL();
  }
  // The updates above went through separate SQL, so the shared JOURNAL table is refreshed to show
  // them.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  if (lignesEcheances.empty()) return;
  if (KelMessageDlg::Afficher("Suite à la modification de la date d'écriture certaines dates de l'échéancier sont "
                              "maintenant situées avant la date de l'écriture. \r\nVoulez-vous décaler "
                              "automatiquement l'échéancier ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // The moves are done by now, so DateLigneModif gives the new date while the map supplies the old
  // one. This relies on a line keeping its LE_CODE through the move. All due dates of a recorded
  // line are shifted, not just those that fell too early.
  for (const auto& [leCode, ancienne] : lignesEcheances) {
    auto q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT ECH_CODE, ECH_DATE, ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER JOIN (LIGNE_ECRITURE "
               "INNER JOIN ECHEANCE ON LIGNE_ECRITURE.LE_CODE = ECHEANCE.LE_CODE) ON ECRITURE.ECR_CODE = "
               "LIGNE_ECRITURE.ECR_CODE WHERE (ECHEANCE.LE_CODE = %d) ",
               leCode),
        false);
    q->Open();
    // The new dates are all computed before the first update, so that ECHEANCE isn't changed while
    // its rows are still being read.
    std::vector<std::pair<int32_t, TDateTime>> nouvelles;
    for (q->First(); !q->Eof(); q->Next())
      nouvelles.emplace_back(q->FieldByName("ECH_CODE").AsInteger(),
                             DecalerDateEcheance(q->FieldByName("ECH_DATE").AsDateTime(), DateLigneModif(*q), ancienne));
    for (const auto& [echCode, date] : nouvelles) {
      int a = 0, m = 0, d = 0;
      DecodeDate(date, a, m, d);
      // The column unqualified in SET: the SQLite engine refuses a table name there.
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE ECHEANCE SET ECH_DATE = DATESERIAL(%d, %d, %d) WHERE "
                                                "(ECHEANCE.ECH_CODE = %d)",
                                                a, m, d, echCode));
    }
  }
}

}  // namespace kel
