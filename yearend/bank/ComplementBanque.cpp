/*
 * Keeps the bank complement rows of CBC_SAISIE and turns them into balances, a generated entry and
 * a printed table. A row is either typed, then checked by VerifierSaisieCBC and stored by
 * EnregistrerLigneCBC, or copied from a booked line by ImporterLigneCBC, which stores it the same
 * way. CBC_REV_NP1 splits the rows into two sides, according to whether the revision falls after
 * the end of the exercise, and the lists, totals and deletions stay on the current side through
 * Cote. The balances take the books without the entry generated from these rows, then add the rows
 * themselves, so that generating it does not count them twice.
 */
#include "yearend/bank/ComplementBanque.h"

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

const KELValSQL& LitCBC() { return KELValSQLJet::Instance(); }

// The side's condition on CBC_SAISIE, after Condition.
std::string Cote(const std::string& Condition) { return AjouterFiltreRevNP1(Condition, "CBC_REV_NP1", false); }

Currency Arrondi2(Currency M) { return M.Arrondir(2); }

struct TTotauxCBC {
  Currency Deb, Cre;
  int32_t Nb = 0;
};

// A COUNT and SUM without GROUP BY return one row even when nothing matches: NB is then 0 and both
// sums are NULL, so the amounts keep their zero.
TTotauxCBC TotauxCompte(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT COUNT(*) AS NB, SUM(CBC_DEB) AS DEB, SUM(CBC_CRE) AS CRE FROM CBC_SAISIE WHERE %s",
                              Cote(Format("(CBC_CPT_BQUE = %s)", LitCBC().Texte(Compte)))));
  TTotauxCBC t;
  if (q->Eof()) return t;
  t.Nb = q->FieldByName("NB").AsInteger();
  if (!q->FieldByName("DEB").IsNull()) t.Deb = q->FieldByName("DEB").AsCurrency();
  if (!q->FieldByName("CRE").IsNull()) t.Cre = q->FieldByName("CRE").AsCurrency();
  return t;
}

}  // namespace

// Once the revision is past the end of the exercise, the balances start with the next exercise.
// Otherwise the start is 0, not the first day of the exercise.
TDateTime DebutPeriodeCBC() { return RevisionApresFinExercice() ? DebutExerciceNPlus(1) : 0; }

Currency SoldeAvantComplementCBC(const std::string& Compte) {
  const TDateTime deb = DebutPeriodeCBC(), fin = DateRevision();
  // The second call takes out the entries under ReferenceCBC, the reference GenererEcritureCBC
  // gives its own. With 1000 in the books, 200 of it generated from here, the balance before
  // complement is 800, and the row of 200 brings it back to 1000.
  return SoldeEcrituresPeriode(Compte, true, "", "", deb, fin) - SoldeEcrituresPeriode(Compte, true, ReferenceCBC, "", deb, fin);
}

Currency CalculNouveauSoldeCBC(const std::string& Compte) {
  const TTotauxCBC t = TotauxCompte(Compte);
  return SoldeAvantComplementCBC(Compte) + t.Deb - t.Cre;
}

std::vector<TSoldeBanqueCBC> ChargerSoldesCBC() {
  std::vector<TSoldeBanqueCBC> r;
  {
    // The star is Jet's wildcard: any account beginning with 512 or 514. A NULL CPT_COL counts as
    // false, so accounts where it was never filled in are kept.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE ((CPT_CODE LIKE \"512*\") OR (CPT_CODE LIKE \"514*\")) AND "
                              "((CPT_COL = %s) OR (CPT_COL IS NULL)) ORDER BY CPT_CODE",
                              LitCBC().Booleen(false)));
    for (; !q->Eof(); q->Next()) {
      TSoldeBanqueCBC s;
      s.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
      s.Libelle = q->FieldByName("CPT_LIB").AsString();
      r.push_back(std::move(s));
    }
  }
  for (TSoldeBanqueCBC& s : r) {
    const TTotauxCBC t = TotauxCompte(s.Compte);
    s.Solde = SoldeAvantComplementCBC(s.Compte);
    // Same formula as CalculNouveauSoldeCBC, written out here because the totals are also needed
    // for Saisi and would otherwise be read twice.
    s.NouveauSolde = s.Solde + t.Deb - t.Cre;
    // Tested on the number of rows, not on the amounts: a debit of 50 and a credit of 50 cancel
    // out but still mark the account.
    s.Saisi = t.Nb > 0;
  }
  return r;
}

std::vector<TLigneCBC> LignesCBC(const std::string& CptBanque) {
  // Rows without a counterpart account are not listed, while TotauxCompte does count them in the
  // balance.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      Format("SELECT CBC_NUM, CBC_CPT_CONTREPARTIE, CBC_LIB, CBC_DEB, CBC_CRE, LE_CODE FROM CBC_SAISIE WHERE %s ORDER BY CBC_NUM",
             Cote(Format("(CBC_CPT_BQUE = %s) AND (CBC_CPT_CONTREPARTIE IS NOT NULL) AND (CBC_CPT_CONTREPARTIE <> \"\")",
                         LitCBC().Texte(CptBanque)))));
  std::vector<TLigneCBC> r;
  for (; !q->Eof(); q->Next()) {
    TLigneCBC l;
    l.Num = q->FieldByName("CBC_NUM").AsInteger();
    l.Contrepartie = Trim(q->FieldByName("CBC_CPT_CONTREPARTIE").AsString());
    l.Libelle = q->FieldByName("CBC_LIB").AsString();
    l.Deb = q->FieldByName("CBC_DEB").AsCurrency();
    l.Cre = q->FieldByName("CBC_CRE").AsCurrency();
    l.LeCode = q->FieldByName("LE_CODE").IsNull() ? 0 : q->FieldByName("LE_CODE").AsInteger();
    r.push_back(std::move(l));
  }
  return r;
}

// Returns the message of the first failing check and puts the name of the field at fault in Champ.
// On success Champ is emptied, so a name left by an earlier call does not remain.
std::string VerifierSaisieCBC(Currency Deb, Currency Cre, const std::string& Contrepartie, std::string* Champ) {
  const auto echec = [&](const char* C, const char* M) {
    if (Champ != nullptr) *Champ = C;
    return std::string(M);
  };
  if (Deb != Currency() && Cre != Currency()) return echec("Debit", "Vous ne pouvez saisir à la fois un débit et un crédit !");
  if (Deb == Currency() && Cre == Currency()) return echec("Debit", "La saisie d'un montant est obligatoire !");
  if (Trim(Contrepartie).empty()) return echec("Contrepartie", "La saisie d'un compte de contrepartie est obligatoire !");
  if (Champ != nullptr) Champ->clear();
  return std::string();
}

int32_t EnregistrerLigneCBC(int32_t Num, const std::string& CptBanque, const TEnregDetailCBC& E) {
  const bool np1 = RevisionApresFinExercice();
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_REVISION", "CBC_SAISIE", "PrimaryKey", false, mcComplet);
  t->Open();
  // A row of the other side is never rewritten from this one.
  const bool existe = Num > 0 && t->FindKey({Variant(Num)}) && t->FieldByName("CBC_REV_NP1").AsBoolean() == np1;
  // Num 0, a number not found and a row of the other side all end in a new row. The caller must
  // then use the number returned, not the one it passed.
  if (existe)
    t->Edit();
  else
    KELBdd::AjouterEnreg(*t);
  t->FieldByName("CBC_CPT_BQUE").SetAsString(Trim(CptBanque));
  t->FieldByName("CBC_CPT_CONTREPARTIE").SetAsString(Trim(E.CompteContrepartie));
  t->FieldByName("CBC_LIB").SetAsString(utf8::Debut(E.Libelle, 32));
  t->FieldByName("CBC_DEB").SetAsFloat(Arrondi2(E.MtDeb).EnDouble());
  t->FieldByName("CBC_CRE").SetAsFloat(Arrondi2(E.MtCre).EnDouble());
  t->FieldByName("LE_CODE").SetAsInteger(E.LeCode);
  t->FieldByName("CBC_REV_NP1").SetAsBoolean(np1);
  t->Post();
  if (existe) return Num;
  // The new row's number is read back as the highest CBC_NUM of both sides. This needs numbers
  // that grow, and no other insertion between Post and this query.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT MAX(CBC_NUM) AS DERNIER FROM CBC_SAISIE");
  return q->Eof() || q->FieldByName("DERNIER").IsNull() ? 0 : q->FieldByName("DERNIER").AsInteger();
}

void SupprimerLigneCBC(int32_t Num) {
  // The side is part of the condition: a number belonging to the other side deletes nothing, and
  // no error is raised.
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM CBC_SAISIE WHERE %s", Cote(Format("(CBC_NUM = %d)", Num))));
}

TEnregDetailCBC EnregDeLigneEcritureCBC(int32_t LeCode) {
  TEnregDetailCBC e;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT LE_LIB, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
  // An unknown line gives a record left at its defaults; ImporterLigneCBC recognises it by its
  // LeCode of 0.
  if (q->Eof()) return e;
  e.CompteContrepartie = Trim(q->FieldByName("CPT_CODE").AsString());
  e.Libelle = utf8::Debut(q->FieldByName("LE_LIB").AsString(), 32);
  // The bank account receives the movement it had in the booked entry: the line's credit is its debit.
  e.MtDeb = q->FieldByName("LE_CRE_PIV").AsCurrency();
  // For example, a supplier line booked with a debit of 120 gives MtCre = 120: the bank was
  // credited.
  e.MtCre = q->FieldByName("LE_DEB_PIV").AsCurrency();
  e.MonnaieEcr = MonnaieDossier();
  e.Transferer = true;
  e.NumeroLgnEcr = LeCode;
  e.LeCode = LeCode;
  // The record is dated at the revision, not at the date of the booked line.
  e.DateEcr = DateRevision();
  e.RevNp1 = RevisionApresFinExercice();
  return e;
}

bool ImporterLigneCBC(const std::string& CptBanque, int32_t LeCode) {
  const TEnregDetailCBC e = EnregDeLigneEcritureCBC(LeCode);
  if (e.LeCode == 0) return false;
  int32_t num = 0;
  {
    // A line imported before is found by its code and its row is rewritten, so importing twice
    // does not double the amount. The bank account is not part of the search: importing the line
    // for another bank moves the row there.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT CBC_NUM FROM CBC_SAISIE WHERE %s ORDER BY CBC_NUM", Cote(Format("(LE_CODE = %d)", LeCode))));
    if (!q->Eof()) num = q->FieldByName("CBC_NUM").AsInteger();
  }
  EnregistrerLigneCBC(num, CptBanque, e);
  return true;
}

std::unique_ptr<TORIGenRetour> GenererEcritureCBC(bool GenAuto, bool SaisieAnaAuto) {
  struct TRow {
    std::string Banque, Contrepartie, Lib;
    Currency Deb, Cre;
  };
  std::vector<TRow> rows;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        Format("SELECT CBC_CPT_BQUE, CBC_CPT_CONTREPARTIE, CBC_LIB, CBC_DEB, CBC_CRE FROM CBC_SAISIE WHERE %s ORDER BY CBC_NUM",
               Cote("(1 = 1)")));
    for (; !q->Eof(); q->Next())
      rows.push_back({Trim(q->FieldByName("CBC_CPT_BQUE").AsString()), Trim(q->FieldByName("CBC_CPT_CONTREPARTIE").AsString()),
                      q->FieldByName("CBC_LIB").AsString(), q->FieldByName("CBC_DEB").AsCurrency(), q->FieldByName("CBC_CRE").AsCurrency()});
  }
  if (rows.empty()) {
    // The automatic mode must not stop on a dialog, so its message goes into the returned object.
    // The interactive mode shows it and returns nullptr, as it also does after a preview: there a
    // null result does not mean failure.
    if (!GenAuto) {
      KelMessageDlg::Afficher("Il n'existe aucune écriture à créer !", mtInformation, mbOKSeul);
      return nullptr;
    }
    auto r = std::make_unique<TORIGenRetour>(true);
    r->ListMsgGen->emplace_back(MessageAucuneEcritureCBC);
    return r;
  }
  TGenererEcritureAssistant gen;
  // The reference searched here, the one given to InitEcriture below and the one
  // SoldeAvantComplementCBC takes out must stay the same, or the balance would count the generated
  // entry along with its rows.
  gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceCBC, true);
  gen.SousTitre = "Complément de banque à contre-passer";
  gen.SetTitreRapprochement("Rapprochement (O.R.I. : Complément de banque à contre-passer)");
  gen.MultiEcriture = true;
  gen.SetFctCode(FctCodeCBC);
  gen.SetCodeORI(coComplBanqueContr);
  int a = 0, mois = 0, jour = 0;
  // The entry takes the year and month of the revision date, and its lines take the day: for
  // 31/12/2013, InitEcriture gets 2013 and 12, and each AjouterLigne gets 31.
  DecodeDate(DateRevision(), a, mois, jour);
  gen.InitEcriture(a, mois, MonnaieDossier(), JournalRevision(), true, ReferenceCBC);
  for (const TRow& r : rows) {
    const std::string banque = CompleterZerosCompte(r.Banque);
    // Accounts beginning with C or F, such as "FDUPONT", are kept as they are; the others are
    // completed with zeros, like the bank account. The test for an empty text must come first,
    // since the next ones read its first character.
    const std::string contrepartie =
        !r.Contrepartie.empty() && (r.Contrepartie[0] == 'C' || r.Contrepartie[0] == 'F') ? r.Contrepartie : CompleterZerosCompte(r.Contrepartie);
    // Only the credit is looked at first: a row holding both amounts gives the credit pair.
    if (r.Cre != Currency()) {
      // Each row gives two opposite lines of the same amount, so the entry balances whatever the
      // number of rows. A credit of 50 credits the bank with 50 and debits the counterpart with
      // 50.
      gen.AjouterLigne(jour, "", r.Lib, Currency(), r.Cre, banque, "", 0, "", "", -1);
      gen.AjouterLigne(jour, "", r.Lib, r.Cre, Currency(), contrepartie, "", 0, "", "", -1);
    } else {
      gen.AjouterLigne(jour, "", r.Lib, r.Deb, Currency(), banque, "", 0, "", "", -1);
      gen.AjouterLigne(jour, "", r.Lib, Currency(), r.Deb, contrepartie, "", 0, "", "", -1);
    }
  }
  if (GenAuto) return gen.GenererSansPrevisualisation(SaisieAnaAuto);
  gen.Previsualiser();
  return nullptr;
}

bool EditionCBC(TEditionTableau& E) {
  struct TRang {
    std::string Banque, Contrepartie, Lib;
    Currency Deb, Cre;
  };
  std::vector<TRang> rangs;
  {
    // The order by bank account is required: the loop below opens a group when the account
    // changes, and unsorted rows would open several for the same bank.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT CBC_CPT_BQUE, CBC_CPT_CONTREPARTIE, CBC_LIB, CBC_DEB, CBC_CRE FROM CBC_SAISIE WHERE %s "
                                "ORDER BY CBC_CPT_BQUE, CBC_CPT_CONTREPARTIE",
                                Cote("(1 = 1)").c_str()));
    for (; !q->Eof(); q->Next())
      rangs.push_back({Trim(q->FieldByName("CBC_CPT_BQUE").AsString()), Trim(q->FieldByName("CBC_CPT_CONTREPARTIE").AsString()),
                       q->FieldByName("CBC_LIB").AsString(), q->FieldByName("CBC_DEB").AsCurrency(), q->FieldByName("CBC_CRE").AsCurrency()});
  }
  // Leaves before E is reset: with no rows the caller keeps its table as it was.
  if (rangs.empty()) return false;
  // banque points into this vector during the loop, so it must not be changed after this line.
  const std::vector<TSoldeBanqueCBC> banques = ChargerSoldesCBC();
  const auto mt = [](Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); };
  E = TEditionTableau();
  E.Titre = "Détail des compléments de banque à contre-passer";
  E.TitreRapport = "Détail des compléments de banque à contrepasser";
  E.Cabinet = RaisonSocialeCabinet();
  E.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  E.EnTetes = {LibellePeriodeTraitement()};
  E.Pied = RaisonSocialeCabinet();
  E.PiedDateHeure = true;
  // One group per bank account, its heading again with "(Suite)" on each page it goes on to.
  E.SuiteGroupe = "(Suite)";
  E.ColonneSuiteGroupe = 1;
  E.Colonnes = {{"Compte de contrepartie", 40, false}, {"Libellé écriture", 70, false}, {"Débit", 30, true}, {"Crédit", 30, true}};
  const TSoldeBanqueCBC* banque = nullptr;
  for (const TRang& r : rangs) {
    if (banque == nullptr || banque->Compte != r.Banque) {
      if (banque != nullptr) E.Lignes.push_back({"Solde théorique", "", "", mt(banque->NouveauSolde)});
      const auto b = std::find_if(banques.begin(), banques.end(), [&r](const TSoldeBanqueCBC& S) { return S.Compte == r.Banque; });
      // ChargerSoldesCBC lists only the 512 and 514 accounts that are not flagged CPT_COL, so a
      // row whose bank account has since been deleted or flagged stops the edition here.
      if (b == banques.end()) throw EGestion(Format("Le compte %s n'existe pas !", r.Banque.c_str()));
      banque = &*b;
      E.GroupesLignes.push_back({{"Compte n° " + banque->Compte, banque->Libelle, "Solde avant complément", mt(banque->Solde)},
                                 E.Lignes.size()});
    }
    // The amounts are crossed on purpose: the table shows the counterpart's side, and a credit of
    // the bank is a debit of its counterpart, as in the generated entry.
    E.Lignes.push_back({r.Contrepartie, r.Lib, mt(r.Cre), mt(r.Deb)});
  }
  // The last group has no change of account after it to close it. banque is set here, because
  // rangs is not empty.
  E.Lignes.push_back({"Solde théorique", "", "", mt(banque->NouveauSolde)});
  return true;
}

}  // namespace kel
