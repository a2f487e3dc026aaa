/*
 * Carries a loan between its form and the database: it checks the entry, computes the instalment
 * and default accounts, writes the changed columns and totals the schedule. The checks return
 * messages and the field concerned instead of showing anything, and the one question to the user
 * comes in as a callback. Saving does not run the checks, so the caller has to validate first.
 */
#include "yearend/loans/SaisieEmprunt.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "accounting/ValeursRevision.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/loans/OutilsEmprunt.h"
#include "yearend/loans/ParamCompteEmprunt.h"

namespace kel {

using emprunt::BaseRevision;

namespace {

// Both bounds are accepted: 0 and 100 pass, 100.01 does not.
bool TauxCorrect(Currency Taux) { return Taux >= Currency() && Taux <= Currency::DepuisEntier(100); }

}  // namespace

void EnregistrerEmprunt(const TEmprunt& E, const TComplementEmprunt& Complement) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable(BaseRevision, "EMPRUNT", "PrimaryKey", false, mcComplet);
  t->Open();
  // On a stored loan a column is written only when the value read back from it differs from the form's: an
  // empty column the user never filled stays empty, and a loan left as it was is not written at all.
  const bool existe = t->FindKey({Variant(E.Emp_Numero)});
  TEmprunt stocke;
  TComplementEmprunt complementStocke;
  // The stored loan is loaded in the same structures as the form's, which lets the comparisons
  // below work field against field.
  if (existe) {
    stocke.SetNumeroEmprunt(E.Emp_Numero);
    complementStocke = LireComplementEmprunt(E.Emp_Numero);
  }
  bool edition = false;
  // Each column goes through this one gate. The first that must be written opens the record, in
  // edit for a stored loan or as a new row otherwise; the later ones reuse it. A new loan has
  // nothing to compare with, so each column is written whatever its value. The tick is set at
  // creation only: saving a stored loan does not touch EMP_COCHER.
  const auto ecrire = [&](bool Change, const std::function<void(TField&)>& Ecrire, const char* C) {
    if (existe && !Change) return;
    if (!edition) {
      if (existe) {
        t->Edit();
      } else {
        t->Append();
        t->FieldByName("EMP_NUMERO").SetAsString(E.Emp_Numero);
        t->FieldByName("EMP_COCHER").SetAsBoolean(E.Emp_Cocher);
      }
      edition = true;
    }
    Ecrire(t->FieldByName(C));
  };
  const auto texte = [&](const char* C, const std::string& V, const std::string& Avant) {
    ecrire(V != Avant, [&V](TField& F) { F.SetAsString(V); }, C);
  };
  const auto montant = [&](const char* C, Currency V, Currency Avant) {
    ecrire(V != Avant, [V](TField& F) { F.SetAsCurrency(V); }, C);
  };
  const auto entier = [&](const char* C, int32_t V, int32_t Avant) {
    ecrire(V != Avant, [V](TField& F) { F.SetAsInteger(V); }, C);
  };
  const auto booleen = [&](const char* C, bool V, bool Avant) {
    ecrire(V != Avant, [V](TField& F) { F.SetAsBoolean(V); }, C);
  };
  const auto date = [&](const char* C, TDateTime V, TDateTime Avant) {
    ecrire(V != Avant, [V](TField& F) {
      // A date of 0 stands for "not entered" and is stored as an empty column, not as day zero of
      // the calendar.
      if (V == 0) F.Clear();
      else F.SetAsDateTime(V);
    }, C);
  };
  const TEmprunt& a = stocke;
  const TComplementEmprunt& c = complementStocke;
  texte("EMP_OBJET", E.Emp_Objet, a.Emp_Objet);
  texte("EMP_NOM_PRET", E.Emp_Nom_Pret, a.Emp_Nom_Pret);
  entier("EMP_QUAL_PRET", E.Emp_Qual_Pret, a.Emp_Qual_Pret);
  texte("CPT_CODE", E.Cpt_Code, a.Cpt_Code);
  // The currency is a single character, made a one-letter string to go through the text
  // comparison.
  texte("EMP_MONNAIE", std::string(1, E.Emp_Monnaie), std::string(1, a.Emp_Monnaie));
  montant("EMP_MT_NOMINAL", E.Emp_Mt_Nominal, a.Emp_Mt_Nominal);
  montant("EMP_MT_DEBLOC", E.Emp_Mt_Debloc_Initial, a.Emp_Mt_Debloc_Initial);
  date("EMP_DATE_DEBLOC", E.Emp_Date_Debloc, a.Emp_Date_Debloc);
  date("EMP_DATE_PREM_VERS", E.Emp_Date_Prem_Vers, a.Emp_Date_Prem_Vers);
  entier("EMP_DUREE", E.Emp_Duree, a.Emp_Duree);
  entier("EMP_JOUR_ECH", E.Emp_Jour_Ech, a.Emp_Jour_Ech);
  entier("EMP_PERIODICITE", E.Emp_Periodicite, a.Emp_Periodicite);
  entier("EMP_MODE_CALC", E.Emp_Mode_Calc, a.Emp_Mode_Calc);
  booleen("EMP_ECHOIR", E.Emp_Echoir, a.Emp_Echoir);
  montant("EMP_TX_INT", E.Emp_Tx_Int, a.Emp_Tx_Int);
  booleen("EMP_PRORAT_INT", E.Emp_Prorat_Int, a.Emp_Prorat_Int);
  montant("EMP_TX_ASSUR", E.Emp_Tx_Assur, a.Emp_Tx_Assur);
  montant("EMP_MT_ASSUR_FIXE", E.Emp_Mt_Assur_Fixe, a.Emp_Mt_Assur_Fixe);
  booleen("EMP_PRORAT_ASSUR", E.Emp_Prorat_Assur, a.Emp_Prorat_Assur);
  montant("EMP_TX_COM", E.Emp_Tx_Com, a.Emp_Tx_Com);
  montant("EMP_MT_COM", E.Emp_Mt_Com, a.Emp_Mt_Com);
  booleen("EMP_PRORAT_COM", E.Emp_Prorat_Com, a.Emp_Prorat_Com);
  montant("EMP_MT_FRAIS", E.Emp_Mt_Frais, a.Emp_Mt_Frais);
  booleen("EMP_FRAIS_PREM_ECHEANCE", E.Emp_Frais_Prem_Echeance, a.Emp_Frais_Prem_Echeance);
  montant("EMP_MT_VERS_CONST", E.Emp_Mt_Vers_Const, a.Emp_Mt_Vers_Const);
  texte("EMP_LIB_GARANTIE", E.Emp_Lib_Garantie, a.Emp_Lib_Garantie);
  montant("EMP_MT_GARANTIE", E.Emp_Mt_Garantie, a.Emp_Mt_Garantie);
  montant("EMP_MT_PART_SOC", E.Emp_Mt_Part_Soc, a.Emp_Mt_Part_Soc);
  booleen("EMP_SURETE", E.Emp_Surete, a.Emp_Surete);
  texte("EMP_CPT_CCA", E.Emp_CCA, a.Emp_CCA);
  texte("EMP_CPT_INT_CHARGE", E.Emp_Int_Charge, a.Emp_Int_Charge);
  texte("EMP_CPT_ASSUR_PRIME", E.Emp_Assur_Prime, a.Emp_Assur_Prime);
  texte("EMP_CPT_FRAIS_DOSSIER", E.Emp_Frais_Dossier, a.Emp_Frais_Dossier);
  texte("EMP_CPT_COM", E.Emp_Com, a.Emp_Com);
  texte("SEC_N1", Complement.SecN1, c.SecN1);
  texte("SEC_N2", Complement.SecN2, c.SecN2);
  texte("SEC_N3", Complement.SecN3, c.SecN3);
  texte("CR_CODE", Complement.CrCode, c.CrCode);
  entier("EMP_DAA_ID", Complement.DaaId, c.DaaId);
  // When no column differed the record was never put in edit, so there is nothing to post.
  if (edition) KELBdd::ValiderEnreg(*t);
}

TComplementEmprunt LireComplementEmprunt(const std::string& Numero) {
  TComplementEmprunt c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT SEC_N1, SEC_N2, SEC_N3, CR_CODE, EMP_DAA_ID FROM EMPRUNT" + emprunt::FiltreEmprunt(Numero));
  if (q->Eof()) return c;
  c.SecN1 = q->FieldByName("SEC_N1").AsString();
  c.SecN2 = q->FieldByName("SEC_N2").AsString();
  c.SecN3 = q->FieldByName("SEC_N3").AsString();
  c.CrCode = q->FieldByName("CR_CODE").AsString();
  // An empty document number and a stored -1 both read as -1, so saving a loan without document
  // does not count as a change.
  c.DaaId = q->FieldByName("EMP_DAA_ID").IsNull() ? -1 : q->FieldByName("EMP_DAA_ID").AsInteger();
  return c;
}

// Writes this column alone, directly in the table: the rest of the loan, perhaps still being
// edited in a form, is not saved with it.
void EnregistrerDocumentEmprunt(const std::string& Numero, int32_t DaaId) {
  KELBdd::ExecuterSQL(BaseRevision, Format("UPDATE EMPRUNT SET EMP_DAA_ID = %d", DaaId) + emprunt::FiltreEmprunt(Numero));
}

// Stops at the first wrong rate, in the order interest, insurance, commission. An empty text with
// Champ at tceAucun means that all three are right.
std::string ControlerTauxEmprunt(const TEmprunt& E, TChampEmprunt& Champ) {
  Champ = tceAucun;
  if (!TauxCorrect(E.Emp_Tx_Int)) {
    Champ = tceTauxInt;
    return "Le taux d'intérêts doit être compris entre 0 et 100 !";
  }
  if (!TauxCorrect(E.Emp_Tx_Assur)) {
    Champ = tceTauxAssur;
    return "Le taux d'assurance doit être compris entre 0 et 100 !";
  }
  if (!TauxCorrect(E.Emp_Tx_Com)) {
    Champ = tceTauxCom;
    return "Le taux de commission doit être compris entre 0 et 100 !";
  }
  return std::string();
}

std::string TValidationEmprunt::Message() const {
  std::string m = "Avant de valider veuillez vérifier le ou les points suivant :\r\n";
  for (const std::string& l : Lignes) m += "\r\n" + l;
  return m;
}

// Goes through every rule instead of stopping at the first failure, so the user sees all the
// points at once. Valid means that Lignes is empty.
TValidationEmprunt ValiderEmprunt(const TEmprunt& E) {
  TValidationEmprunt v;
  const auto echec = [&v](TChampEmprunt Champ, const std::string& Ligne) {
    // Premier keeps the first failure only, so the order of the tests below decides which field is
    // pointed to.
    if (v.Lignes.empty()) v.Premier = Champ;
    v.Lignes.push_back(Ligne);
  };
  // The duration is required only once there is an amount to repay; a nominal of 0 lets a duration
  // of 0 through.
  if (E.Emp_Mt_Nominal > Currency() && E.Emp_Duree <= 0) echec(tceDuree, "  - La durée doit être supérieure à 0");
  if (E.Emp_Jour_Ech < 1 || E.Emp_Jour_Ech > 31)
    echec(tceJourEch, "  - Le jour de l'échéance doit doit être compris entre 1 et 31. ");
  if (E.Emp_Date_Debloc == 0) echec(tceDateDebloc, "  - La date de déblocage initial doit être renseignée.");
  // This also catches a first payment date left at 0 when the drawdown date is filled. With both
  // at 0 only the line above is reported.
  if (E.Emp_Date_Debloc > E.Emp_Date_Prem_Vers)
    echec(tceDatePremVers, "  - La date de premier versement doit être supérieure ou égale à la date de déblocage.");
  if (!TauxCorrect(E.Emp_Tx_Int)) echec(tceTauxInt, "  - Le taux d'intérêts doit être compris entre 0 et 100.");
  if (!TauxCorrect(E.Emp_Tx_Assur)) echec(tceTauxAssur, "  - Le taux d'assurance doit être compris entre 0 et 100.");
  if (!TauxCorrect(E.Emp_Tx_Com)) echec(tceTauxCom, "  - Le taux de commission doit être compris entre 0 et 100.");
  // The two drawdown rules exclude each other, so that an initial amount already too high is not
  // reported twice. For a nominal of 100 000, an initial 60 000 with 50 000 of further drawdowns
  // makes 110 000 and fails on the second rule; with 40 000 the sum equals the nominal and passes.
  if (E.Emp_Mt_Debloc_Initial > E.Emp_Mt_Nominal)
    echec(tceMtDebloc, "  - Le montant du déblocage initial ne doit pas être supérieur au montant nominal.");
  else if (E.Emp_Mt_Debloc_Initial + emprunt::Arrondi(E.TotalDeblocageMultiple()) > E.Emp_Mt_Nominal)
    echec(tceDeblocages, "  - La somme des déblocages multiples et du déblocage initial ne doit pas être supérieure "
                         "au montant nominal.");
  if (E.TotalRemboursementAnticipe() > E.Emp_Mt_Nominal)
    echec(tceRemboursements,
          "  - La somme des remboursements anticipés ne doit pas être supérieure au montant emprunté.");
  return v;
}

// Changes the loan in place. In the other calculation modes the instalment is reset to zero, so an
// amount left from a constant-instalment choice does not linger in the total.
void RecalculerEcheanceEmprunt(TEmprunt& E) {
  E.Emp_Mt_Vers_Const = E.Emp_Mode_Calc == tmVersementConstant ? E.CalculerRemboursementEcheance() : Currency();
}

// Adds the amounts held on the loan, not its rates: 1 000.00 of instalment, 12.50 of fixed
// insurance and 3.00 of commission give 1 015.50. Emp_Mt_Vers_Const must be up to date, hence
// RecalculerEcheanceEmprunt first after a change.
Currency TotalEcheanceEmprunt(const TEmprunt& E) {
  return emprunt::Arrondi(E.Emp_Mt_Vers_Const + E.Emp_Mt_Assur_Fixe + E.Emp_Mt_Com);
}

std::array<std::string, 7> ComptesCabinetEmprunt() {
  const TFiltreCabinet filtre{"EPC_UTIL_NPC", DossierSousNPC(), true};
  std::array<std::string, 7> r;
  // Callers receive the accounts by position, so this order is part of the contract: index 2 is
  // EPC_CCA, index 6 EPC_COM. The list must keep as many names as the array has places.
  const char* const champs[] = {"EPC_EMP_ETAB_CREDIT", "EPC_EMP_ETAB_AUTRE", "EPC_CCA",  "EPC_INT_CHARGE",
                                "EPC_ASSUR_PRIME",     "EPC_FRAIS_DOSSIER",  "EPC_COM"};
  for (size_t i = 0; i < r.size(); ++i) r[i] = Trim(LireValeurCabinetTexte("EMPRUNT_PARAM_COMPTE", champs[i], nullptr, filtre));
  return r;
}

// Goes through the full settings, so the dossier's account comes before the firm's, unlike
// ComptesCabinetEmprunt, which reads the firm's alone.
std::string CompteEmpruntParDefaut(TQualitePreteur Qualite) {
  TParamCompte p;
  ChargerParamCompteEmprunt(nullptr, nullptr, p);
  const std::string compte = Trim(Qualite == tqpEtablissementAutre ? p.Epc_Emp_Etab_Autre : p.Epc_Emp_Etab_Credit);
  // An empty setting is returned empty and not padded, so that the caller can still tell that
  // there is no default.
  return compte.empty() ? compte : CompleterZerosCompte(compte);
}

// Without a schedule the calculation is due and no question is asked; with one, an unchanged loan
// needs none. Only a changed loan whose schedule would be replaced leads to the question.
bool RecalculDemande(TEmprunt& E, TEmprunt& Debut, const std::function<bool()>& Demander) {
  if (!E.AmortissementExiste()) return true;
  if (E.Egale(Debut)) return false;
  // Calling an empty std::function would throw, so a missing callback counts as a refusal.
  return Demander && Demander();
}

// Accepts a comma or a point as decimal mark: "1 234,56" becomes "1234.56", then 1234.56. Valeur
// is written only on success, so a refused text leaves the caller's value as it was.
bool LireValeurTableau(const std::string& Texte, double& Valeur) {
  // The thousands' blanks of a shown amount (a space, a no-break or narrow no-break space) are no part of it.
  std::string t;
  for (size_t i = 0; i < Texte.size(); ++i) {
    // A plain char may be signed, and a byte above 0x7F would then never equal constants such as
    // 0xC2.
    const unsigned char c = static_cast<unsigned char>(Texte[i]);
    if (c == ' ') continue;
    // In UTF-8 the no-break space takes two bytes and the narrow one three. The length is tested
    // before the following bytes are read, and the index skips them with the first.
    if (c == 0xC2 && i + 1 < Texte.size() && static_cast<unsigned char>(Texte[i + 1]) == 0xA0) {
      ++i;
      continue;
    }
    if (c == 0xE2 && i + 2 < Texte.size() && static_cast<unsigned char>(Texte[i + 1]) == 0x80 &&
        static_cast<unsigned char>(Texte[i + 2]) == 0xAF) {
      i += 2;
      continue;
    }
    t += Texte[i];
  }
  std::string normal;
  bool separateur = false, chiffre = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      chiffre = true;
      normal += c;
    } else if (c == '.' || c == ',') {
      // A second mark refuses the text, so "1.234,56" is not read as a number: only blanks may
      // separate thousands.
      if (separateur) return false;
      separateur = true;
      normal += '.';
    } else if (c == '-' && i == 0) {
      normal += c;
    } else {
      return false;
    }
  }
  // Without this test "-", "," or an empty text would pass as 0.
  if (!chiffre) return false;
  Valeur = std::strtod(normal.c_str(), nullptr);
  return true;
}

TTotauxTableau TotauxTableauEmprunt(const std::string& Numero) {
  TTotauxTableau t;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT SUM(AM_MT_ECHEANCE) AS TOTAL_ECHEANCE, SUM(AM_MT_INT) AS TOTAL_INT, SUM(AM_MT_ASSUR) AS "
                    "TOTAL_ASSUR, SUM(AM_MT_COM) AS TOTAL_COM FROM AMORTISSEMENT" + emprunt::FiltreEmprunt(Numero));
  const auto somme = [&q](const char* C) {
    // A SUM over no rows gives NULL, which is how a loan without schedule comes out with totals of
    // zero.
    return q->Eof() || q->FieldByName(C).IsNull() ? Currency() : emprunt::Arrondi(q->FieldByName(C).AsCurrency());
  };
  t.Echeance = somme("TOTAL_ECHEANCE");
  t.Interets = somme("TOTAL_INT");
  t.Assurance = somme("TOTAL_ASSUR");
  t.Commission = somme("TOTAL_COM");
  // The capital is what the other parts leave of the instalments, so the parts always add up to
  // the total shown: 12 000 less 1 500 of interest and 300 of insurance leaves 10 200.
  t.Capital = emprunt::Arrondi(t.Echeance - t.Interets - t.Assurance - t.Commission);
  // The shares divide by the total, so they are worked out only when it is not zero.
  if (t.Echeance != Currency()) {
    // A percentage of the total rounded to four decimals: 1 500 of 12 000 gives 12.5, and 100 of
    // 300 gives 33.3333.
    const auto part = [&t](Currency M) { return std::round(M.EnDouble() * 100 / t.Echeance.EnDouble() * 10000) / 10000; };
    t.TxInt = part(t.Interets);
    t.TxAssur = part(t.Assurance);
    t.TxCom = part(t.Commission);
  }
  return t;
}

}  // namespace kel
