// The posting of the simple entry (see the header).
#include "entries/windows/GestionGenerationEcritureSimple.h"

#include <algorithm>
#include <map>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/windows/EcritureSimple.h"
#include "entries/windows/OutilsSaisieSimple.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"

namespace kel {

namespace {

// Posts the simple entry forms through TGenererEcriture and then refreshes what the journal and
// account remember of their last entry. ValiderEcritureAV always builds a new entry: third party
// first, then the amounts excluding tax, then one line per VAT code. ValiderEcritureTresorerie
// works on one entry per journal and month, reopened when it exists, replays the added, changed
// and removed lines on it and rebuilds the counterpart lines of the journal's account. In both,
// MajInfosJournal comes last, because it reads the posted entries back from ECRITURE.
const char* const BaseSimple = "DB_D_COMPTA";

// The false leaves the query unopened, so callers can set its parameters first and then call Open
// or ExecSQL themselves.
std::unique_ptr<TKELQuery> RequeteSimple(const std::string& Sql) { return KELBdd::CreerRequete(BaseSimple, Sql, false); }

void DecoderDate(TDateTime D, int& A, int& M, int& J) { DecodeDate(D, A, M, J); }

// Single place that maps a simple line to the engine's long argument list; the simple forms supply
// only day, piece, invoice, label, amounts, account and VAT code, and the rest is fixed here.
TErreurEcriture AjouterLigneSimple(TGenererEcriture& Gen, const TligneEcrSimple& L) {
  return Gen._AjouterLigne(static_cast<uint8_t>(L.Jour), L.Piece, L.Facture, L.Libelle, L.Debit, L.Credit, L.CptCode,
                           L.TVACode, 1, 0, 'R', Currency(), "", "", "", false, Currency(), "", "");
}

}  // namespace

// An account that does not exist gives an empty label, not an error.
std::string TGestionGenerationEcritureSimple::LireLibelleCompte(const std::string& CptCode) {
  auto q = RequeteSimple("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :CPT");
  q->ParamByName("CPT").SetAsString(CptCode);
  q->Open();
  q->First();
  return q->Eof() ? std::string() : q->FieldByName("CPT_LIB").AsString();
}

// 0 stands for both an unknown journal and a null nature. ValiderEcritureAV tests for 1 and 2
// explicitly, so 0 falls into the "other" side of each test.
int32_t TGestionGenerationEcritureSimple::LireNatureJournal(const std::string& CodeJournal) {
  auto q = RequeteSimple("SELECT JNL_NATURE FROM JOURNAL WHERE JNL_CODE = :JNL");
  q->ParamByName("JNL").SetAsString(CodeJournal);
  q->Open();
  q->First();
  if (q->Eof() || q->FieldByName("JNL_NATURE").IsNull()) return 0;
  return q->FieldByName("JNL_NATURE").AsInteger();
}

// Highest ECR_CODE first; RecupererEcrCodeTreso depends on this order when it takes the front
// element.
std::vector<int32_t> TGestionGenerationEcritureSimple::EcrCodesTreso(const std::string& CodeJournal, int32_t Annee,
                                                                     int32_t Mois) {
  auto q = RequeteSimple("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = :JNL AND ECR_ANNEE = :ANNEE AND ECR_MOIS = :MOIS "
                   "ORDER BY ECR_CODE DESC");
  q->ParamByName("JNL").SetAsString(CodeJournal);
  q->ParamByName("ANNEE").SetAsInteger(Annee);
  q->ParamByName("MOIS").SetAsInteger(Mois);
  q->Open();
  std::vector<int32_t> codes;
  for (q->First(); !q->Eof(); q->Next()) codes.push_back(q->FieldByName("ECR_CODE").AsInteger());
  return codes;
}

// Returns -1 when the month has no entry yet, the value on which
// RecupererGenererEcritureTresorerie decides to create one.
int32_t TGestionGenerationEcritureSimple::RecupererEcrCodeTreso(const std::string& CodeJournal, int32_t Annee,
                                                               int32_t Mois) {
  const std::vector<int32_t> codes = EcrCodesTreso(CodeJournal, Annee, Mois);
  return codes.empty() ? -1 : codes.front();
}

// The last period is recomputed from the stored entries, not taken from the entry just posted, so
// posting into an older month does not move it back. GarderPiece leaves JNL_DER_PIECE untouched.
void TGestionGenerationEcritureSimple::MajInfosJournal(const std::string& CodeJournal, const std::string& Piece,
                                                       bool GarderPiece) {
  auto q = RequeteSimple("SELECT MAX(ECR_ANNEE * 100 + ECR_MOIS) AS ANNEEMOIS FROM ECRITURE WHERE JNL_CODE = :JNL");
  q->ParamByName("JNL").SetAsString(CodeJournal);
  q->Open();
  q->First();
  // Year and month travel as one number so that MAX compares them together: March 2024 is 202403,
  // split again by / 100 into 2024 and % 100 into 3. A journal without entries gives 0, hence year
  // 0 and month 0.
  const int32_t p = q->Eof() || q->FieldByName("ANNEEMOIS").IsNull() ? 0 : q->FieldByName("ANNEEMOIS").AsInteger();
  auto maj = RequeteSimple(GarderPiece ? "UPDATE JOURNAL SET JNL_DER_ANNEE = :ANNEE, JNL_DER_MOIS = :MOIS WHERE JNL_CODE = :JNL"
                                       : "UPDATE JOURNAL SET JNL_DER_PIECE = :PIECE, JNL_DER_ANNEE = :ANNEE, JNL_DER_MOIS = "
                                         ":MOIS WHERE JNL_CODE = :JNL");
  // The shorter statement has no :PIECE parameter, so it may be set only with the other one.
  if (!GarderPiece) maj->ParamByName("PIECE").SetAsString(Piece);
  maj->ParamByName("ANNEE").SetAsInteger(p / 100);
  maj->ParamByName("MOIS").SetAsInteger(p % 100);
  maj->ParamByName("JNL").SetAsString(CodeJournal);
  maj->ExecSQL();
}

// Error hook: eeSupN is turned into eeOk through the reference and shows no message; the other
// codes are displayed.
void TGestionGenerationEcritureSimple::MethodeErreurGenEcrJET(TErreurEcriture& ErreurEcriture) {
  if (ErreurEcriture == eeSupN) ErreurEcriture = eeOk;
  else AfficherErreurEcriture(ErreurEcriture);
}

// ---- Purchase or sales entry ----------------------------------------------------------------------------------

void TGestionGenerationEcritureSimple::ValiderEcritureAV(TEcritureAchatVente& E, std::string& Result) {
  // An empty Result at the end means the entry was posted; each refusal below puts a message in
  // it.
  Result.clear();
  if (E.EstVide()) {
    Result = "Aucune ligne valide!";
    return;
  }
  if (E.TotalHT() == Currency()) {
    Result = "L'écriture a un solde nul!";
    return;
  }
  int annee = 0, mois = 0, jour = 0;
  DecoderDate(E.DateEcriture, annee, mois, jour);
  const int32_t nature = LireNatureJournal(E.CodeJournal);
  // Side of the amounts excluding tax and of the VAT; the third party takes the opposite. Nature 1
  // with an invoice gives debit, and without one credit; for other natures the two are swapped. An
  // invoice of nature 1 with 100 plus 20 of VAT is thus debited 100 and 20, and credited 120 to
  // the third party.
  const bool auDebit = (nature == 1) == E.EstFacture;
  const bool libelleEcriture = !EstVide(E.LibelleEcriture);
  // A label typed for the whole entry replaces the line's own one everywhere; otherwise the
  // fallback passed in is used.
  const auto libelle = [&](const std::string& Repli) { return libelleEcriture ? E.LibelleEcriture : Repli; };

  std::vector<TligneEcrSimple> lignes;
  TligneEcrSimple tiers;
  tiers.Jour = jour;
  tiers.Piece = E.CodePiece;
  // The account's label is queried only when no label was typed.
  tiers.Libelle = libelle(libelleEcriture ? std::string() : LireLibelleCompte(E.CptCodeTiers));
  tiers.CptCode = E.CptCodeTiers;
  (nature == 2 ? tiers.Debit : tiers.Credit) = Currency::DepuisEntier(1);
  // Must stay at index 0: its amount is provisional and is written to lignes[0] once the total is
  // known.
  lignes.push_back(tiers);

  Currency total;
  // Ordered by code: a stable order of the VAT lines.
  std::map<std::string, Currency> tva;
  for (const auto& l : E.Lignes()) {
    const auto& lav = static_cast<const TLigneEcritureAchatVente&>(*l);
    // A line without an amount excluding tax is skipped altogether, along with any VAT it carries.
    if (lav.MontantHT == Currency()) continue;
    TligneEcrSimple p;
    RepartirDebitCredit(lav.MontantHT, auDebit, p.Debit, p.Credit);
    total += lav.MontantHT;
    // VAT is summed per code, so two lines of the same code with 20 and 5 of VAT yield one VAT
    // line of 25.
    if (!lav.CodeTVA.empty()) tva[lav.CodeTVA] += lav.MontantTVA;
    p.Jour = jour;
    p.Piece = E.CodePiece;
    p.CptCode = lav.CodeCpt;
    p.TVACode = lav.CodeTVA;
    p.Libelle = libelle(lav.LibLigne);
    lignes.push_back(p);
  }
  if (!tva.empty()) {
    // Chosen from two fixed names, as a column name cannot be passed as a query parameter.
    const std::string colonne = nature == 1 ? "TVA_CPT_DEDUCTIBLE" : "TVA_CPT_COLLECTEE";
    // Codes whose account is missing from the chart are left out, and so is their VAT.
    auto q = RequeteSimple("SELECT TVA.TVA_CODE, TVA.TVA_LIB, TVA." + colonne + " AS CPT FROM TVA INNER JOIN COMPTE ON TVA." +
                     colonne + " = COMPTE.CPT_CODE");
    q->Open();
    std::map<std::string, std::pair<std::string, std::string>> codes;  // code -> (label, account)
    for (q->First(); !q->Eof(); q->Next())
      codes.emplace(Trim(q->FieldByName("TVA_CODE").AsString()),
                    std::pair{q->FieldByName("TVA_LIB").AsString(), Trim(q->FieldByName("CPT").AsString())});
    std::string repli = tiers.Libelle;
    for (const auto& [code, montant] : tva) {
      const auto it = codes.find(Trim(code));
      // A code whose amounts cancel out gets no line. Skipping happens before the total is
      // increased, so the third party's amount matches the lines really kept.
      if (montant == Currency() || it == codes.end()) continue;
      total += montant;
      TligneEcrSimple p;
      RepartirDebitCredit(montant, auDebit, p.Debit, p.Credit);
      if (!libelleEcriture) repli = it->second.first;
      p.Jour = jour;
      p.Piece = E.CodePiece;
      p.CptCode = it->second.second;
      p.Libelle = libelle(repli);
      lignes.push_back(p);
    }
  }
  if (total == Currency()) {
    // HT and VAT cancel out: nothing would be stored, so neither the journal nor the third party may point at it.
    Result = "L'écriture a un solde nul!";
    return;
  }
  // The third party balances everything added above, on the opposite side.
  RepartirDebitCredit(total, !auDebit, lignes[0].Debit, lignes[0].Credit);

  TGenererEcriture gen;
  // From here a first failure stops the remaining steps through echec, and the entry is cancelled
  // in one place below.
  bool echec = gen._InitEcriture(annee, static_cast<uint8_t>(mois), 'E', E.CodeJournal, -1) != eeOk;
  for (size_t i = 0; !echec && i < lignes.size(); ++i) echec = AjouterLigneSimple(gen, lignes[i]) != eeOk;
  // A due date of 0 means none was given. The amount due is the full total, VAT included.
  if (!echec && E.DateEcheance != 0) gen.AjouterEcheance(0, E.DateEcheance, total, 0, 0, 0, 'R', false);
  if (!echec) echec = gen.Valider(true) != eeOk;
  if (echec) {
    gen.Annuler();
    if (Result.empty()) Result = "Impossible de valider l'écriture!";
    return;
  }
  // Reached only after a successful Valider: neither the journal nor the third party is updated
  // for an entry that was refused.
  MajInfosJournal(E.CodeJournal, E.CodePiece);
  auto maj = RequeteSimple("UPDATE COMPTE SET CPT_DER_ECR = :ECR WHERE CPT_CODE = :CPT");
  // Read after validation, from the engine itself, to link the third party's account to the entry
  // just posted.
  maj->ParamByName("ECR").SetAsString(std::to_string(gen.GetEcriture().ECR_CODE));
  maj->ParamByName("CPT").SetAsString(E.CptCodeTiers);
  maj->ExecSQL();
}

// ---- Bank or cash slip ----------------------------------------------------------------------------------------

std::unique_ptr<TGenererEcriture> TGestionGenerationEcritureSimple::RecupererGenererEcritureTresorerie(
    TEcritureTresorerie& B) {
  // The period comes from the slip's date; its day plays no part in finding the entry.
  int annee = 0, mois = 0, jour = 0;
  DecoderDate(B.DateEcriture, annee, mois, jour);
  // The code found is kept in B, so a later call on the same slip does not search again. It stays
  // -1 when the month has no entry.
  if (B.EcrCode == -1) B.EcrCode = RecupererEcrCodeTreso(B.CodeJournal, annee, mois);
  auto gen = std::make_unique<TGenererEcriture>();
  if (B.EcrCode == -1) {
    const TErreurEcriture e = gen->_InitEcriture(annee, static_cast<uint8_t>(mois), 'E', B.CodeJournal, -1);
    // Thrown because the function has no result text to fill; the caller receives either a usable
    // engine or the exception.
    if (e != eeOk) throw Exception(MessageErreurEcriture(e));
  } else {
    gen->ChargerEcriture(B.EcrCode, false);
  }
  return gen;
}

void TGestionGenerationEcritureSimple::ValiderEcritureTresorerie(TEcritureTresorerie& B, std::string& Result) {
  // An unchanged slip writes nothing, and its counterpart lines are not rebuilt either.
  if (!B.EstModifiee()) {
    Result.clear();
    return;
  }
  std::unique_ptr<TGenererEcriture> gen = RecupererGenererEcritureTresorerie(B);
  int annee = 0, mois = 0, jour = 0;
  DecoderDate(B.DateEcriture, annee, mois, jour);

  auto q = RequeteSimple("SELECT JNL_CF0, JNL_LIB_CONTR, JNL_CONTR_AUTO FROM JOURNAL WHERE JNL_CODE = :JNL");
  q->ParamByName("JNL").SetAsString(B.CodeJournal);
  q->Open();
  q->First();
  const std::string compte = q->Eof() ? std::string() : Trim(q->FieldByName("JNL_CF0").AsString());
  // How the counterpart is made: none, one line after each line, or totals at the end. It stays at
  // Aucune when the journal has no account in JNL_CF0 or has another letter in JNL_CONTR_AUTO.
  enum { Aucune, ParLigne, Groupee } mode = Aucune;
  std::string libelle;
  if (!compte.empty()) {
    const std::string auto_ = q->FieldByName("JNL_CONTR_AUTO").AsString();
    const char lettre = auto_.empty() ? ' ' : auto_[0];
    if (lettre == 'C' || lettre == 'O') mode = ParLigne;
    else if (lettre == 'G' || lettre == 'M') mode = Groupee;
  }
  if (mode != Aucune) {
    libelle = Trim(q->FieldByName("JNL_LIB_CONTR").AsString());
    // For March 2024 this default gives "Centralisation 03/2024"; a label of the journal's own may
    // use the same three marks.
    if (libelle.empty()) libelle = "Centralisation [MOIS]/[ANNEE]";
    libelle = StringReplace(libelle, "[JOUR]", Format("%.2d", jour), rfReplaceAll);
    libelle = StringReplace(libelle, "[MOIS]", Format("%.2d", mois), rfReplaceAll);
    libelle = StringReplace(libelle, "[ANNEE]", Format("%4d", annee), rfReplaceAll);
    // The former counterpart lines go before the slip's changes are applied, since they are made
    // again below; kept, they would be counted twice. Going backwards leaves the indexes still to
    // visit unaffected by a removal.
    for (int32_t i = gen->GetNbLignes() - 1; i >= 0; --i)
      if (gen->LLignes(i).CPT_CODE == compte) gen->SupprimerEnregLigne(i);
  }

  std::string piece;
  for (const auto& l : B.Lignes()) {
    const auto& lt = static_cast<const TLigneEcritureTresorerie&>(*l);
    if (lt.EtatLigne == etAjout) {
      TligneEcrSimple p;
      p.Jour = lt.Jour;
      p.Piece = lt.Piece;
      p.CptCode = lt.CodeCpt;
      p.Debit = lt.Debit;
      p.Credit = lt.Credit;
      p.Libelle = lt.CptLib;
      AjouterLigneSimple(*gen, p);
      // Only added lines propose a piece; the greatest in text order is kept for the journal.
      piece = std::max(piece, lt.Piece);
    } else if (lt.EtatLigne == etSuppr || lt.EtatLigne == etModif) {
      // The line is searched by its LE_CODE each time, because the removals and additions shift
      // the indexes.
      int32_t index = -1;
      for (int32_t i = 0; i < gen->GetNbLignes() && index < 0; ++i)
        if (gen->LLignes(i).LE_CODE == lt.NumLigne) index = i;
      // Not found, for instance because it was one of the counterpart lines removed above: nothing
      // is left to change.
      if (index < 0) continue;
      if (lt.EtatLigne == etSuppr) {
        gen->SupprimerEnregLigne(index);
        continue;
      }
      TLigneEcriture copie = gen->LLignes(index);
      // The analytical split is dropped when the amount changes, as its parts would no longer add
      // up. From 100 to 120 it goes; moving 100 from debit to credit keeps it, since the sum of
      // both sides is the same.
      if (copie.ListeAnalytique && copie.ListeAnalytique->GetCount() > 0 &&
          lt.Debit + lt.Credit != copie.LE_DEB_ORG + copie.LE_CRE_ORG)
        copie.ListeAnalytique->ToutSupprimer();
      copie.LE_JOUR = static_cast<uint8_t>(lt.Jour);
      copie.LE_PIECE = lt.Piece;
      copie.LE_LIB = lt.CptLib;
      copie.CPT_CODE = lt.CodeCpt;
      copie.LE_DEB_ORG = lt.Debit;
      copie.LE_CRE_ORG = lt.Credit;
      gen->ModifierEnregLigne(index, copie);
    }
  }

  if (mode == ParLigne) {
    // Count fixed before any insertion. Walking backwards, an insertion at i + 1 shifts only lines
    // already handled, so lines A and B become A, A', B, B'.
    const int32_t n = gen->GetNbLignes();
    for (int32_t i = n - 1; i >= 0; --i) {
      const TLigneEcriture ligne = gen->LLignes(i);
      // A line on the counterpart account itself gets no counterpart.
      if (ligne.CPT_CODE == compte) continue;
      // Nothing follows the last line, so its counterpart is appended; the others are inserted.
      if (i == n - 1) {
        TligneEcrSimple p;
        p.Jour = ligne.LE_JOUR;
        p.Piece = ligne.LE_PIECE;
        p.CptCode = compte;
        // Debit and credit are crossed, so each pair balances by itself.
        p.Debit = ligne.LE_CRE_ORG;
        p.Credit = ligne.LE_DEB_ORG;
        p.Libelle = libelle;
        AjouterLigneSimple(*gen, p);
      } else {
        TLigneEcriture copie = ligne;
        // The copy must not pass for the original line: its code, due dates and analytical split
        // are removed, while day, piece and the other fields are kept.
        copie.LE_CODE = -1;
        copie.ListeEcheances.reset();
        copie.ListeAnalytique.reset();
        copie.LE_LIB = libelle;
        copie.CPT_CODE = compte;
        copie.LE_DEB_ORG = ligne.LE_CRE_ORG;
        copie.LE_CRE_ORG = ligne.LE_DEB_ORG;
        gen->InsererEnregLigne(i + 1, copie);
      }
    }
  } else if (mode == Groupee) {
    Currency debit, credit;
    // The counterpart is dated on the latest day found among the lines, and at least on day 1.
    int32_t jourMax = 1;
    for (int32_t i = 0; i < gen->GetNbLignes(); ++i) {
      const TLigneEcriture ligne = gen->LLignes(i);
      debit += ligne.LE_DEB_ORG;
      credit += ligne.LE_CRE_ORG;
      jourMax = std::max<int32_t>(jourMax, ligne.LE_JOUR);
    }
    TligneEcrSimple p;
    p.Jour = jourMax;
    p.CptCode = compte;
    p.Libelle = libelle;
    // Up to two lines, not one net amount: debits of 300 and credits of 120 give a line of 120 at
    // debit and one of 300 at credit. A zero total gives none.
    if (credit != Currency()) {
      p.Debit = credit;
      AjouterLigneSimple(*gen, p);
    }
    if (debit != Currency()) {
      // p is used again, so the debit set for the previous line has to be cleared.
      p.Debit = Currency();
      p.Credit = debit;
      AjouterLigneSimple(*gen, p);
    }
  }

  bool annulee = false;
  if (gen->GetNbLignes() > 0) {
    gen->Valider(true);
  } else {
    gen->Annuler();
    // With no line left the entry is cancelled, and the empty piece is really written to the
    // journal, since annulee makes GarderPiece false.
    piece.clear();
    annulee = true;
  }
  // Lines only changed or removed add no piece: the journal keeps the last one it has.
  MajInfosJournal(B.CodeJournal, piece, !annulee && piece.empty());
}

}  // namespace kel
