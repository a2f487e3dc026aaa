/*
 * Keeps the table AVANCE_ET_ACOMPTE in step with the customer accounts and turns its ticked rows
 * into an entry. RafraichirAvancesAcomptes sums the ledger lines per account and rewrites the
 * table; the other functions work on what it stored, so a change in the books shows only after the
 * next refresh. The label and the tick are the user's part: ModifierAvanceAcompte writes them and
 * the refresh carries them over by account code. GenererEcritureAvances takes the rows in the
 * asked order and hands them to the entry generator.
 */
#include "yearend/doubtful/AvancesAcomptes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "yearend/doubtful/Creances.h"

namespace kel {

namespace {

const KELValSQL& LitAva() { return KELValSQLJet::Instance(); }

std::vector<TLigneAvance> LireTableAva() {
  std::vector<TLigneAvance> r;
  // The query asks for no order, so a caller that needs one sorts the result itself. The code is
  // trimmed to match the trimmed keys the refresh builds from the books.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM AVANCE_ET_ACOMPTE");
  for (; !q->Eof(); q->Next())
    r.push_back({Trim(q->FieldByName("CPT_CODE").AsString()), q->FieldByName("CPT_LIB").AsString(), q->FieldByName("AVA_LIB").AsString(),
                 q->FieldByName("AVA_SOLDE").AsCurrency(), CocheCreance(q->FieldByName("AVA_TRANSFERT"))});
  return r;
}

}  // namespace

int32_t RafraichirAvancesAcomptes() {
  int a = 0, m = 0, j = 0;
  DecodeDate(DateRevision(), a, m, j);
  TDateTime revision = 0;
  if (!TryEncodeDate(a, m, j, revision)) revision = 0;
  struct TCompte {
    std::string Lib;
    double Solde = 0;
  };
  std::map<std::string, TCompte> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT LIGNE_ECRITURE.CPT_CODE AS CODE_CPT, CPT_LIB, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, ECR_REF FROM ECRITURE INNER JOIN "
        "(COMPTE INNER JOIN LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
        "WHERE (LIGNE_ECRITURE.CPT_CODE >= \"C\") AND (LIGNE_ECRITURE.CPT_CODE <= \"CZZZZZZZ\")");
    for (; !q->Eof(); q->Next()) {
      const std::string ref = Trim(q->FieldByName("ECR_REF").AsString());
      // The assistant's own entry must stay out: it debits each ticked account of its credit, so
      // an account at -500 would come to 0 and drop out of the table at the next refresh.
      if (ref == "SIMU_REP" || ref == "SIMU_EXT" || ref == "ORI_AVA") continue;
      TDateTime date = 0;
      // Whole days are compared, so an entry dated on the revision date itself counts. A line
      // whose year, month and day form no date is left out.
      if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                         q->FieldByName("LE_JOUR").AsInteger(), date) ||
          std::floor(date) > std::floor(revision))
        continue;
      TCompte& c = comptes[Trim(q->FieldByName("CODE_CPT").AsString())];
      c.Lib = q->FieldByName("CPT_LIB").AsString();
      c.Solde += q->FieldByName("LE_DEB_PIV").AsFloat() - q->FieldByName("LE_CRE_PIV").AsFloat();
    }
  }
  // Read before the DELETE below, which would otherwise take the user's labels and ticks with it.
  // An account that leaves the table loses them, and if it returns later it is ticked with its
  // chart label again.
  std::map<std::string, TLigneAvance> avant;
  for (TLigneAvance& l : LireTableAva()) avant[l.Compte] = std::move(l);
  std::vector<TLigneAvance> lignes;
  for (const auto& [code, c] : comptes) {
    // The rounding only decides whether the account is kept: a remainder of -0.004 left by summing
    // doubles gives 0.00 and is dropped. The balance stored is the sum before this rounding.
    const Currency solde = KELFormater::ArrondiDecimal(Currency::DepuisDouble(c.Solde), 2);
    if (!(solde < Currency())) continue;
    TLigneAvance l{code, c.Lib, c.Lib, Currency::DepuisDouble(c.Solde), true};
    if (const auto s = avant.find(code); s != avant.end()) {
      l.Libelle = s->second.Libelle;
      l.Transfert = s->second.Transfert;
    }
    lignes.push_back(std::move(l));
  }
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM AVANCE_ET_ACOMPTE");
  for (const TLigneAvance& l : lignes)
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("INSERT INTO AVANCE_ET_ACOMPTE (CPT_CODE, CPT_LIB, AVA_LIB, AVA_SOLDE, AVA_TRANSFERT) VALUES (%s, %s, %s, %s, %s)",
                               LitAva().Texte(l.Compte), LitAva().Texte(utf8::Debut(l.Intitule, 50)),
                               LitAva().Texte(utf8::Debut(l.Libelle, 50)), LitAva().Reel(l.Solde.EnDouble()), LitAva().Booleen(l.Transfert)));
  bloc.Terminer();
  return static_cast<int32_t>(lignes.size());
}

std::vector<TLigneAvance> LireAvancesAcomptes(TOrdreAvance Ordre) {
  std::vector<TLigneAvance> r = LireTableAva();
  // Equal keys fall through to the account code, because std::sort promises no order between
  // equals. Balances are negative, so by Solde -900 comes before -100: the largest credit first.
  std::sort(r.begin(), r.end(), [Ordre](const TLigneAvance& A, const TLigneAvance& B) {
    switch (Ordre) {
      case TOrdreAvance::Intitule: if (A.Intitule != B.Intitule) return A.Intitule < B.Intitule; break;
      case TOrdreAvance::Libelle: if (A.Libelle != B.Libelle) return A.Libelle < B.Libelle; break;
      case TOrdreAvance::Solde: if (A.Solde != B.Solde) return A.Solde < B.Solde; break;
      case TOrdreAvance::Compte: break;
    }
    return A.Compte < B.Compte;
  });
  return r;
}

void ModifierAvanceAcompte(const std::string& Compte, const std::string& Libelle, bool Transfert) {
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE AVANCE_ET_ACOMPTE SET AVA_LIB = %s, AVA_TRANSFERT = %s WHERE CPT_CODE = %s",
                                              LitAva().Texte(utf8::Debut(Libelle, 50)), LitAva().Booleen(Transfert),
                                              LitAva().Texte(Compte)));
}

Currency TotalAvancesAcomptes() {
  Currency total;
  // The balances keep their sign: rows at -300 and -200 give -500.
  for (const TLigneAvance& l : LireTableAva()) total += l.Solde;
  return total;
}

std::unique_ptr<TORIGenRetour> GenererEcritureAvances(TOrdreAvance Ordre, bool GenAuto) {
  const std::string compteAvances = CompleterZerosCompte("4191");
  if (!CompteExiste(compteAvances)) CreerCompte(compteAvances, "");
  int a = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), a, mois, jour);
  TGenererEcritureAssistant gen;
  gen.SetCodeORI(coAvanceEtAcompte);
  gen.SousTitre = "Avances et acomptes";
  gen.NumeroEcritureEuro = ChercherEcritureParReference("ORI_AVA", true);
  gen.SetFctCode("RFAE");
  gen.InitEcriture(a, mois, MonnaieDossier(), JournalRevision(), true, "ORI_AVA");
  Currency total;
  bool ligne = false;
  for (const TLigneAvance& l : LireAvancesAcomptes(Ordre)) {
    if (!l.Transfert) continue;
    // The sign is turned for the debit column: ticked rows at -300 and -200 debit their accounts
    // 300 and 200, and the total of 500 goes to the credit of 4191, which balances the entry.
    const Currency montant = l.Solde < Currency() ? Currency() - l.Solde : l.Solde;
    gen.AjouterLigne(jour, "", l.Libelle, montant, Currency(), l.Compte, "", 0, "", "", -1);
    total += montant;
    ligne = true;
  }
  // Without a ticked row there is no counterpart line either, rather than one at zero.
  if (ligne) gen.AjouterLigne(jour, "", "Avances et acomptes", Currency(), total, compteAvances, "", 0, "", "", -1);
  if (GenAuto) return gen.GenererSansPrevisualisation(false);
  gen.Previsualiser();
  return nullptr;
}

}  // namespace kel
