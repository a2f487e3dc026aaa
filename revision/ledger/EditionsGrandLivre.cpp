// The ledger's prints, print-with-notes options and asset proposal (see EditionsGrandLivre.h).
#include "revision/ledger/EditionsGrandLivre.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"

namespace kel {

namespace {

constexpr const char* AliasEditionsGL = "DB_D_COMPTA";

// Sql must hold a placeholder named :C, the one parameter bound here. The open query belongs to
// the caller.
std::unique_ptr<TKELQuery> RequeteCompte(const std::string& Sql, const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasEditionsGL, Sql, false);
  q->ParamByName("C").SetValue(Variant(Compte));
  q->Open();
  return q;
}

// NULL reads as false, so an option that was not filled in counts as unticked.
bool BooleenEditionsGL(TKELQuery& Q, const char* Champ) { return !Q.FieldByName(Champ).IsNull() && Q.FieldByName(Champ).AsBoolean(); }

}  // namespace

int32_t IndiceExerciceEdition(const TGrandLivreRevision& Donnees) {
  // The comparative view has no exercise of its own; it prints N+1 once the revision date has
  // passed the end of the exercise, else N.
  if (Donnees.EstComparatif()) return RevisionApresFinExercice() ? 1 : 0;
  // A negative IndexTsExAnt means the list has no such item, hence the guard. The item prints as 2
  // whatever its rank in the list.
  if (Donnees.IndexTsExAnt() >= 0 && Donnees.IndexExercice == Donnees.IndexTsExAnt()) return 2;
  return Donnees.IndexExercice;
}

// Values other than the two named ones print with their lettering.
TTypeAffichageLettrage AffichageLettrageEdition(int32_t IndexLettrage) {
  switch (IndexLettrage) {
    case tlgSans: return talNon;
    case tlgExerciceSuivant: return talNonSaufSupPeriode;
    default: return talOui;
  }
}

TPeriodeEdition PeriodeGrandLivreAnalytique(const TGrandLivreRevision& Donnees) {
  TPeriodeEdition p;
  const int32_t i = Donnees.IndexExercice;
  const bool comparatif = Donnees.EstComparatif();
  // The comparative view is handled in two branches: N here while the revision stays within the
  // exercise, N+1 in the next one otherwise. That second test therefore needs no condition on the
  // date.
  if (i == 0 || (comparatif && !RevisionApresFinExercice())) {
    p.Debut = DebutExercice();
    // The period of N may stop at the revision date; the other exercises run to their end.
    p.Fin = Donnees.ArreterDateRev ? DateRevision() : FinExercice();
  } else if (i == 1 || comparatif) {
    p.Debut = DebutExerciceNPlus(1);
    p.Fin = FinExerciceNPlus(1);
  } else if (Donnees.IndexTsExAnt() >= 0 && i == Donnees.IndexTsExAnt()) {
    // Just the end is set, the last day of N-1; Debut keeps its initial value because earlier
    // exercises have no common start.
    p.Fin = FinExerciceNMoins(1);
  } else {
    // "N-%d" items follow "N/N+1" and "N+1".
    p.Debut = DebutExerciceNMoins(i - 1);
    // Index 2 gives N-1 and index 4 gives N-3.
    p.Fin = FinExerciceNMoins(i - 1);
  }
  return p;
}

TOptionsImpressionGL LireOptionsImpressionGL(const std::string& CodeCompte) {
  TOptionsImpressionGL o;
  std::unique_ptr<TKELQuery> q =
      RequeteCompte("SELECT CPT_NOTE_IMPGL, CPT_NOTE_LET, CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE = :C", CodeCompte);
  if (q->Eof()) return o;
  o.Trouve = true;
  o.ImpGL = BooleenEditionsGL(*q, "CPT_NOTE_IMPGL");
  o.SeulEcrNonLet = BooleenEditionsGL(*q, "CPT_NOTE_LET");
  // This column stores a letter, "O" for yes, unlike the two boolean options above.
  o.Lettrable = q->FieldByName("CPT_LETTRABLE").AsString() == "O";
  return o;
}

// An empty argument leaves its option as it is; other text than "TRUE" means false. False is
// returned both for an unknown account and when there is nothing to write.
bool UpdateCochesImpGL(const std::string& CodeCompte, const std::string& ImpGL, const std::string& SeulEcrNonLet) {
  const TOptionsImpressionGL avant = LireOptionsImpressionGL(CodeCompte);
  if (!avant.Trouve) return false;
  TOptionsImpressionGL apres = avant;
  if (!ImpGL.empty() && (ImpGL == "TRUE") != avant.ImpGL) {
    apres.ImpGL = ImpGL == "TRUE";
    // The restriction to unlettered entries depends on the notes being printed, so unticking the
    // print clears it too.
    if (!apres.ImpGL) apres.SeulEcrNonLet = false;
  }
  // Compared with apres, not avant, so that the clearing just above is taken into account.
  if (!SeulEcrNonLet.empty() && (SeulEcrNonLet == "TRUE") != apres.SeulEcrNonLet) apres.SeulEcrNonLet = SeulEcrNonLet == "TRUE";
  // Compares the final state with the stored one, which avoids an UPDATE that would change
  // nothing.
  if (apres.ImpGL == avant.ImpGL && apres.SeulEcrNonLet == avant.SeulEcrNonLet) return false;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasEditionsGL, "UPDATE COMPTE SET CPT_NOTE_IMPGL = :I, CPT_NOTE_LET = :L WHERE CPT_CODE = :C", false);
  q->ParamByName("I").SetAsBoolean(apres.ImpGL);
  q->ParamByName("L").SetAsBoolean(apres.SeulEcrNonLet);
  q->ParamByName("C").SetValue(Variant(CodeCompte));
  q->ExecSQL();
  return true;
}

bool CompteAvecNotesImprimables(const std::string& CodeCompte, int32_t Exercice) {
  const std::string exe = std::to_string(Exercice);
  // RequeteCompte binds the account alone, so the exercise is appended as the digits of an
  // integer. The second table is queried only if the first has no row.
  return !RequeteCompte("SELECT NC_CODE FROM NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = 0 AND NC_EXE = " + exe, CodeCompte)->Eof() ||
         !RequeteCompte("SELECT NCC_CODE FROM NOTES_CAL_COMPTE WHERE CPT_CODE = :C AND NCC_EXE = " + exe, CodeCompte)->Eof();
}

TImmobilisationLigne ProposerImmobilisation(const TLigneGLN& Ligne) {
  TImmobilisationLigne i;
  // The credit wins unless it is zero: credit 0 and debit 200 give 200, credit 50 and debit 0 give
  // 50.
  const auto montant = [](Currency Credit, Currency Debit) { return Credit != Currency() ? Credit : Debit; };
  // The LEFT JOIN keeps lines whose account is absent from COMPTE, and the sort fixes which line
  // is the first of its kind.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasEditionsGL, "SELECT LIGNE_ECRITURE.CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, CPT_LIB "
                                                             "FROM LIGNE_ECRITURE LEFT JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = "
                                                             "COMPTE.CPT_CODE WHERE ECR_CODE = :E ORDER BY LE_ORDRE, LE_CODE",
                                                      false);
  q->ParamByName("E").SetAsInteger(Ligne.ECR_CODE);
  q->Open();
  bool fournisseur = false, immobilisation = false, tva = false;
  for (; !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    if (compte.empty()) continue;
    // The flags keep the first supplier, first class 2 and first VAT line of the entry; later ones
    // do not overwrite them.
    if (!fournisseur && compte[0] == 'F') {
      fournisseur = true;
      i.LibelleFournisseur = q->FieldByName("CPT_LIB").AsString();
    } else if (!immobilisation && compte[0] == '2') {
      immobilisation = true;
      i.Libelle = q->FieldByName("LE_LIB").AsString();
    } else if (!tva && EstCompteTVA(compte)) {
      tva = true;
      i.MontantTVA = montant(q->FieldByName("LE_CRE_ORG").AsCurrency(), q->FieldByName("LE_DEB_ORG").AsCurrency());
    }
  }
  // Without a class 2 line in the entry, the label of the current line is used.
  if (!immobilisation) i.Libelle = Ligne.LE_LIB;
  i.Date = Ligne.LE_DATE.value_or(0);
  // Base, date and account come from the current line, whereas supplier, label and VAT amount are
  // looked for across its whole entry.
  i.Base = montant(Ligne.LE_CRE_ORG, Ligne.LE_DEB_ORG);
  i.CodeTVA = Ligne.TVA_CODE.empty() ? std::string("AUCUN_CODE_TVA") : Ligne.TVA_CODE;
  // A line without a VAT code carries no VAT, so an amount found elsewhere in the entry is
  // dropped.
  if (Ligne.TVA_CODE.empty()) i.MontantTVA = Currency();
  i.Compte = Ligne.CPT_CODE;
  i.DaaId = EstLienGED(Ligne.ECR_GED) ? NumeroDocumentGED(Ligne.ECR_GED) : -1;
  return i;
}

}  // namespace kel
