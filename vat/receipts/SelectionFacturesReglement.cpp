// The invoice selection of a settlement (see SelectionFacturesReglement.h).
#include "vat/receipts/SelectionFacturesReglement.h"

#include <map>
#include <memory>

#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// The account code goes into the query text as a quoted literal, so text placed in the SQL of this
// unit passes through here.
std::string LitSel(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
// A null amount counts as zero, so a line with just a debit or just a credit can be subtracted
// without a test.
Currency MtSel(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
std::string TxtSel(const TField& F) { return F.IsNull() ? std::string() : F.AsString(); }

// Customer advance accounts take the customer side too. This answer sets the sign of the amounts
// in the preselection, the total and the balance, so the three must keep using the same test.
bool CoteClientSel(const std::string& Compte) {
  return CategorieCompte(Compte) == 'C' || EstCompteAcompteClient(Compte);
}

}  // namespace

bool TSelectionFacturesReglement::PeriodeModifiable() const { return FinExerciceNMoins(1) > 0; }

namespace {

// The sort expression of a grid column, in the current lines (N) or the archive, "#ORDRE" for the direction.
std::string ExpressionTri(int Colonne, bool Archive) {
  // Each sort term carries its own #ORDRE mark, because SQL applies DESC to one term at a time;
  // Lire replaces all the marks together.
  switch (Colonne) {
    case 1: return "JOURNAL.JNL_CODE #ORDRE";
    case 2: return Archive ? "HLE_PIECE #ORDRE" : "LE_PIECE #ORDRE";
    case 3: return Archive ? "HLE_LIB #ORDRE" : "LE_LIB #ORDRE";
    case 4: return Archive ? "HLE_DEB_PIV #ORDRE" : "LE_DEB_PIV #ORDRE";
    case 7: return Archive ? "HLE_CRE_PIV #ORDRE" : "LE_CRE_PIV #ORDRE";
    case 9: return Archive ? "HE_MON #ORDRE" : "ECR_MON #ORDRE";
    case 10: return Archive ? "HLE_DEB_ORG #ORDRE" : "LE_DEB_ORG #ORDRE";
    case 11: return Archive ? "HLE_CRE_ORG #ORDRE" : "LE_CRE_ORG #ORDRE";
    // Column 0 lands here. The terms after the date, down to the line code, fix the order of lines
    // of the same day, so the running balance comes out the same at each reload.
    default:
      return Archive ? "HE_ANNEE #ORDRE, HE_MOIS #ORDRE, HLE_JOUR #ORDRE, JNL_NATURE #ORDRE, JOURNAL.JNL_CODE #ORDRE, "
                       "HISTO_ECRITURE.HE_CODE #ORDRE, HLE_ORDRE #ORDRE, HLE_CODE #ORDRE"
                     : "ECR_ANNEE #ORDRE, ECR_MOIS #ORDRE, LE_JOUR #ORDRE, JNL_NATURE #ORDRE, JOURNAL.JNL_CODE #ORDRE, "
                       "ECRITURE.ECR_CODE #ORDRE, LE_ORDRE #ORDRE, LE_CODE #ORDRE";
  }
}

}  // namespace

bool TSelectionFacturesReglement::ColonneTriable(int Colonne) {
  // Columns 5, 6 and 8 have no case in ExpressionTri and would silently sort by date, hence their
  // refusal here.
  return Colonne >= 0 && Colonne <= 11 && Colonne != 5 && Colonne != 6 && Colonne != 8;
}

bool TSelectionFacturesReglement::Trier(int Colonne) {
  if (!ColonneTriable(Colonne)) return false;
  // After Charger the sort is column 0 descending, so Trier(0) turns it ascending, while Trier(4)
  // sorts the debits ascending and a second Trier(4) descending.
  if (Colonne == ColonneTri) {
    TriCroissant = !TriCroissant;
  } else {
    ColonneTri = Colonne;
    TriCroissant = true;
  }
  // The lines are read again rather than reordered in memory, because SoldeCum accumulates in
  // display order. Ticks survive, being kept by line code and not by position.
  Lire();
  return true;
}

void TSelectionFacturesReglement::Lire() {
  const std::string compte = Trim(CptCode);
  const std::string natures = ModeSaisie ? "(2, 4, 1, 0)" : "(2, 4, 1)";
  std::string sql;
  if (!PeriodeN1) {
    // The loop below reads the fields by position, so this list and the archive's must keep the
    // same columns in the same order.
    sql = "SELECT JOURNAL.JNL_CODE, JNL_TYPE, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, LE_CRE_ORG, ECR_ANNEE, "
          "ECR_MOIS, LE_JOUR, LE_CODE, ECRITURE.ECR_CODE, ECR_MON, LE_LET, LE_ORDRE, LE_LETP1, LE_LET_PARTIEL FROM JOURNAL "
          "INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON "
          "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE (CPT_CODE = " + LitSel(compte) + ") AND (JNL_NATURE IN " + natures + ") " +
          Format("AND (LE_CODE <> %d) ", LeCode);
    // A partly lettered line already has a code but can still receive a settlement, so it stays
    // visible when lettered lines are hidden.
    if (!AfficherLettrees) sql += "AND ((LE_LET = \"\") OR (LE_LET IS NULL) OR (LE_LET_PARTIEL = TRUE)) ";
    if (ArreterADate) {
      // The entry's date is stored as year, month and day in separate columns, so both sides of
      // the comparison are rebuilt with DATESERIAL. The settlement's own day is included.
      int a = 0, m = 0, j = 0;
      DecodeDate(DateEcr, a, m, j);
      sql += Format("AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, %d)) ", a, m, j);
    }

  } else {
    // The archive query has neither the date limit nor the exclusion of LeCode: ArreterADate has
    // no effect in N-1, and LeCode is a code of the current lines.
    sql = "SELECT JOURNAL.JNL_CODE, JNL_TYPE, HLE_PIECE, HLE_LIB, HLE_DEB_PIV, HLE_CRE_PIV, HLE_DEB_ORG, HLE_CRE_ORG, "
          "HE_ANNEE, HE_MOIS, HLE_JOUR, HLE_CODE, HISTO_ECRITURE.HE_CODE, HE_MON, HLE_LET, HLE_ORDRE, HLE_LETP1, "
          "HLE_LET_PARTIEL FROM JOURNAL INNER JOIN (HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE "
          "= HISTO_LIGNE_ECRITURE.HE_CODE) ON JOURNAL.JNL_CODE = HISTO_ECRITURE.JNL_CODE WHERE (CPT_CODE = " + LitSel(compte) +
          ") AND (JNL_NATURE IN " + natures + ") ";
    if (!AfficherLettrees) sql += "AND ((HLE_LET = \"\") OR (HLE_LET IS NULL) OR (HLE_LET_PARTIEL = TRUE)) ";

  }
  sql += "ORDER BY " + StringReplace(ExpressionTri(ColonneTri, PeriodeN1), "#ORDRE", TriCroissant ? "ASC" : "DESC", rfReplaceAll);
  FLignes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  Currency cumul;
  for (q->First(); !q->Eof(); q->Next()) {
    const auto& f = q->Fields();
    TLigneFactureReglement l;
    l.Journal = Trim(TxtSel(*f[0]));
    l.TypeJournal = Trim(TxtSel(*f[1]));
    l.Piece = TxtSel(*f[2]);
    l.Libelle = TxtSel(*f[3]);
    l.Debit = MtSel(*f[4]);
    l.Credit = MtSel(*f[5]);
    l.DebitOrg = MtSel(*f[6]);
    l.CreditOrg = MtSel(*f[7]);
    l.Date = EncodeDate(f[8]->AsInteger(), f[9]->AsInteger(), f[10]->AsInteger());
    l.LeCode = f[11]->AsInteger();
    l.EcrCode = f[12]->AsInteger();
    const std::string mon = Trim(TxtSel(*f[13]));
    l.Monnaie = mon.empty() ? MonnaieDossier() : mon[0];
    l.Lettrage = Trim(TxtSel(*f[14]));
    l.Ordre = f[15]->AsInteger();
    l.LettreNPlus1 = !f[16]->IsNull() && f[16]->AsBoolean();
    l.LettragePartiel = !f[17]->IsNull() && f[17]->AsBoolean();
    // The balance runs in the order shown and in the pivot amounts, whatever the line's original
    // currency: debits of 100 and 50 followed by a credit of 30 give 100, 150, 120.
    cumul += KELFormater::ArrondiMonnetaire(l.Debit - l.Credit);
    l.SoldeCum = cumul;
    FLignes.push_back(std::move(l));
  }
}

void TSelectionFacturesReglement::Recharger() { Lire(); }

bool TSelectionFacturesReglement::Charger() {
  ColonneTri = 0;
  TriCroissant = false;
  // One attempt costs at most two reads: the open lines first, then the lettered ones as well when
  // nothing came back. It resets the three display options, so values set before Charger are lost.
  const auto essayer = [&](bool N1) {
    PeriodeN1 = N1;
    ArreterADate = true;
    AfficherLettrees = false;
    Lire();
    if (FLignes.empty()) {
      AfficherLettrees = true;
      Lire();
    }
  };
  essayer(false);
  // The prior exercise is also tried when the ticks handed over by DefinirCochees all belong to
  // it, even though the current one has lines; otherwise the user would not see those ticks. If it
  // proves empty, the display goes back to the current exercise.
  if (PeriodeModifiable() && (FLignes.empty() || (FCocheN.empty() && !FCocheNM1.empty()))) {
    essayer(true);
    if (FLignes.empty()) essayer(false);
  }
  if (FLignes.empty()) return false;
  // The preselection needs Solde, DateEcr and CptCode, which must therefore be set before Charger.
  Preselectionner();
  return true;
}

bool TSelectionFacturesReglement::Cochee(size_t Index) const {
  // Current and archived lines have codes from different tables, so the same number may stand for
  // two lines. Each period has its own set for that reason.
  const std::set<int32_t>& c = PeriodeN1 ? FCocheNM1 : FCocheN;
  return Index < FLignes.size() && c.count(FLignes[Index].LeCode) > 0;
}

void TSelectionFacturesReglement::Basculer(size_t Index) {
  if (Index >= FLignes.size()) return;
  const TLigneFactureReglement& ligne = FLignes[Index];
  if (!ligne.Lettrage.empty() && !(ligne.LettragePartiel && LetPartielAutorise)) return;
  // The new state is taken once from the clicked line and applied to its entry, so an entry with
  // mixed ticks ends up uniform, save for the lines refused below.
  const bool cocher = !Cochee(Index);
  // This holds the lettering code already present among the ticked lines, empty if there is none.
  // Once "AB" is ticked, a line partly lettered "AC" is refused, while an "AB" or an unlettered
  // one is accepted.
  std::string code;
  if (LetPartielAutorise)
    for (size_t i = 0; i < FLignes.size() && code.empty(); ++i)
      if (Cochee(i) && !FLignes[i].Lettrage.empty()) code = FLignes[i].Lettrage;
  const auto admise = [&](const TLigneFactureReglement& l) {
    return l.Lettrage.empty() || l.Lettrage == code || (LetPartielAutorise && l.LettragePartiel && code.empty());
  };
  std::set<int32_t>& c = Cochees();
  const auto poser = [&](const TLigneFactureReglement& l) {
    if (!admise(l)) return;
    if (cocher) c.insert(l.LeCode);
    else c.erase(l.LeCode);
  };
  if (ModeSaisie && ligne.TypeJournal == "B") {
    poser(ligne);
    return;
  }
  const int32_t ecriture = ligne.EcrCode;
  // The loop sees just the lines loaded, so a line of the entry hidden by the filters is not
  // ticked.
  for (const TLigneFactureReglement& l : FLignes)
    if (l.EcrCode == ecriture) poser(l);
}

void TSelectionFacturesReglement::Preselectionner() {
  if (!Cochees().empty()) return;
  const bool client = CoteClientSel(Trim(CptCode));
  for (const TLigneFactureReglement& l : FLignes) {
    // Amounts are compared in the original currency turned into the dossier's at the settlement
    // date. With Solde at -120, a customer invoice debited 120 gives 120 and matches.
    Currency m = KELFormater::ArrondiMonnetaire(client ? l.DebitOrg - l.CreditOrg : l.CreditOrg - l.DebitOrg);
    if (l.Monnaie != MonnaieDossier()) m = ConvertirDevise(MonnaieDossier(), l.Monnaie, 0, m, DateEcr);
    if (m == -Solde) {
      Cochees().insert(l.LeCode);
      return;
    }
  }
}

Currency TSelectionFacturesReglement::TotalSelection() const {
  const bool client = CoteClientSel(Trim(CptCode));
  Currency total;
  for (size_t i = 0; i < FLignes.size(); ++i) {
    if (!Cochee(i)) continue;
    const TLigneFactureReglement& l = FLignes[i];
    // When the line is in the settlement's currency its original amounts are added, otherwise its
    // pivot amounts.
    const bool org = l.Monnaie == Monnaie;
    const Currency d = org ? l.DebitOrg : l.Debit, c = org ? l.CreditOrg : l.Credit;
    total += KELFormater::ArrondiMonnetaire(client ? d - c : c - d);
  }
  return total;
}

Currency TSelectionFacturesReglement::Reste() const {
  // Solde is negative for a normal settlement, hence the sign change: -100 with 60 ticked leaves
  // 40 to distribute.
  return ModeSaisie ? TotalSelection() : KELFormater::ArrondiMonnetaire(Currency() - Solde - TotalSelection());
}

Currency TSelectionFacturesReglement::SoldeLigneSel() const {
  const Currency t = TotalSelection();
  // This undoes the side's sign: 60 ticked on a supplier account becomes -60 in debit minus
  // credit.
  return CoteClientSel(Trim(CptCode)) ? t : Currency() - t;
}

bool TSelectionFacturesReglement::CompteLettrable() const {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE = " + LitSel(Trim(CptCode)));
  q->First();
  return !q->Eof() && Trim(TxtSel(*q->Fields()[0])) == "O";
}

std::string TSelectionFacturesReglement::ControlerLettrage(std::string& CodePartiel) const {
  CodePartiel.clear();
  for (size_t i = 0; i < FLignes.size(); ++i) {
    if (!Cochee(i) || FLignes[i].Lettrage.empty()) continue;
    const TLigneFactureReglement& l = FLignes[i];
    // Lines without a code are skipped above, so they mix freely with one partial code. Two lines
    // "AB" return "AB"; "AB" with "AC" is refused and the code is cleared.
    if (!LetPartielAutorise || !l.LettragePartiel || (!CodePartiel.empty() && CodePartiel != l.Lettrage)) {
      CodePartiel.clear();
      return "Vous ne pouvez pas lettrer des lignes déjà lettrées !";
    }
    CodePartiel = l.Lettrage;
  }
  return std::string();
}

TDictionnaireLeCodeDateLet TSelectionFacturesReglement::DatesLettrage(int32_t LeCodeReglement) const {
  // The date is sought in the grid, then in the settlement's own fields, then in the base. The
  // grid is ignored in N-1, where its codes are those of archived lines.
  const auto dateLigne = [&](int32_t Code, TDateTime& Date) {
    for (const TLigneFactureReglement& l : FLignes)
      if (!PeriodeN1 && l.LeCode == Code) {
        Date = l.Date;
        return true;
      }
    if (Code == LeCode && DateEcr != 0) {
      Date = DateEcr;
      return true;
    }
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT LE_JOUR, ECR_MOIS, ECR_ANNEE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                              "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE LE_CODE = %d", Code));
    q->First();
    if (q->Eof()) return false;
    Date = EncodeDate(q->Fields()[2]->AsInteger(), q->Fields()[1]->AsInteger(), q->Fields()[0]->AsInteger());
    return true;
  };
  TDictionnaireLeCodeDateLet lignes;
  TDateTime d = 0;
  if (dateLigne(LeCodeReglement, d)) lignes[LeCodeReglement] = d;
  // Ticks of the prior exercise are left out: the lettering works on current lines.
  for (int32_t c : FCocheN)
    if (dateLigne(c, d)) lignes[c] = d;
  return lignes;
}

std::string TSelectionFacturesReglement::Lettrer(int32_t LeCodeReglement, const std::string& LettrePartiel) {
  // The returned code should be passed on to Valider as DerLettrage, since lines lettered a moment
  // ago would otherwise be filtered out as already lettered.
  const TDictionnaireLeCodeDateLet lignes = DatesLettrage(LeCodeReglement);
  TLettrage lettrage(Trim(CptCode), Currency(), -1, 0);
  if (LetPartielAutorise) lettrage.LettrerLignesPartiel(lignes, LettrePartiel);
  else lettrage.LettrerLignes(lignes, Currency());
  return lettrage.DernierLettrage();
}

void TSelectionFacturesReglement::Delettrer(const std::string& Code) {
  TLettrage lettrage(Trim(CptCode), Currency(), -1, 0);
  lettrage.DelettrerGroupe(Code, true);
}

bool TSelectionFacturesReglement::Valider(const std::string& DerLettrage, std::string& NumPiece, std::string& Libelle,
                                          std::function<void(int32_t)> Avancement) {
  TTransfertFacturesTVA t;
  t.SurAvancement = std::move(Avancement);
  t.OuvrirParametrageTVA = OuvrirParametrageTVA;
  t.CptCode = CptCode;
  t.Solde = Solde;
  t.SoldeLigneSel = SoldeLigneSel();
  t.ModeSaisie = ModeSaisie;
  t.PeriodeN1 = PeriodeN1;
  t.GestionMultiReglt = GestionMultiReglt;
  t.DerLettrage = DerLettrage;
  // The list follows the display order and covers the period shown. Of several ticked lines of one
  // entry, the transfer uses the first in this list.
  std::vector<TFactureCochee> cochees;
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (Cochee(i)) cochees.push_back({FLignes[i].LeCode, FLignes[i].EcrCode, FLignes[i].Ordre, FLignes[i].Piece, FLignes[i].Libelle});
  const bool fait = t.Valider(cochees);
  // Both outputs are overwritten even when the transfer is abandoned, and are filled when a single
  // line was ticked.
  NumPiece = t.NumPieceLigne;
  Libelle = t.LibelleLigne;
  return fait;
}

}  // namespace kel
