// The distribution of a settlement from its invoices (see TransfertFacturesTVA.h).
#include "vat/receipts/TransfertFacturesTVA.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/receipts/RepartitionTVAEncais.h"

namespace kel {

// An invoice line as read from either set of tables. Amounts are in the entry's original currency,
// and a DateTVA of 0 means that the line has no VAT date of its own.
struct TTransfertFacturesTVA::TLigneFacture {
  int32_t LeCode = -1, Ordre = 0;
  std::string Compte, CodeTVA;
  Currency Debit, Credit;
  char Monnaie = '\0';
  TDateTime DateEcriture = 0, DateTVA = 0;
};

namespace {

std::string LitFacture(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// The lines of an invoice entry, current or archived, under the names of the current tables.
std::string RequeteLignes(bool Archive) {
  // The aliases give archived columns their current names, so one reading loop serves both. The
  // placeholders take the entry code and the lettering filter, in that order.
  return Archive ? "SELECT HLE_CODE AS LE_CODE, HLE_ORDRE AS LE_ORDRE, CPT_CODE, HLE_DEB_ORG AS LE_DEB_ORG, HLE_CRE_ORG AS "
                   "LE_CRE_ORG, TVA_CODE, HE_MON AS ECR_MON, HE_MOIS AS ECR_MOIS, HE_ANNEE AS ECR_ANNEE, HLE_JOUR AS "
                   "LE_JOUR, HLE_DATE_TVA AS LE_DATE_TVA FROM HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON "
                   "HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE WHERE (HISTO_ECRITURE.HE_CODE = %d) %s"
                 : "SELECT LE_CODE, LE_ORDRE, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, TVA_CODE, ECR_MON, ECR_MOIS, ECR_ANNEE, "
                   "LE_JOUR, LE_DATE_TVA FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                   "LIGNE_ECRITURE.ECR_CODE WHERE (ECRITURE.ECR_CODE = %d) %s";
}

bool Existe(const std::string& Requete) { return KELBdd::LireEnregistrement("DB_D_COMPTA", Requete).Trouve; }

}  // namespace

bool TTransfertFacturesTVA::Valider(const std::vector<TFactureCochee>& Cochees) {
  const std::string compte = Trim(CptCode);
  // An account starting with neither C nor F has nothing to distribute. It counts as success and
  // leaves the work table as it was.
  if (compte.empty() || (compte[0] != 'C' && compte[0] != 'F')) return true;
  FType = compte[0] == 'C' ? TTypeTVAEncaissDecaiss::tedEncaissement : TTypeTVAEncaissDecaiss::tedDecaissement;
  FLibelles.clear();
  ChargerLignesCerfa(FType == TTypeTVAEncaissDecaiss::tedDecaissement ? 2 : 1, FLibelles);
  NumPieceLigne.clear();
  LibelleLigne.clear();
  // An entry is handled once even if several of its lines are ticked; a second pass over it would
  // double its VAT rows.
  std::set<int32_t> traitees;
  // With a list of line codes, rows are added to what TMP_TVA_REPART already holds, and the piece
  // and label stay empty.
  if (AvecListeFactures) {
    for (int32_t code : LstDesFactures) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_COMPTA", Format("SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", code));
      q->First();
      int32_t ecriture = -1;
      if (!q->Eof()) {
        ecriture = q->Fields()[0]->AsInteger();
      } else {
        // A code absent from the current lines is looked up in the archive. If it is in neither,
        // the entry code stays -1 for the existence test below, which throws when it finds no
        // entry.
        q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT HE_CODE FROM HISTO_LIGNE_ECRITURE WHERE HLE_CODE = %d", code));
        q->First();
        if (!q->Eof()) ecriture = q->Fields()[0]->AsInteger();
      }
      if (!traitees.insert(ecriture).second) continue;
      bool archive = false;
      if (Existe(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", ecriture))) archive = false;
      else if (Existe(Format("SELECT HE_CODE FROM HISTO_ECRITURE WHERE HE_CODE = %d", ecriture))) archive = true;
      else throw EGestion(Format("Ecriture non trouvée \"%d\" !", ecriture));
      // The callback receives the entry's code here, but the ticked line's code in the other path.
      if (SurAvancement) SurAvancement(ecriture);
      // Order 0 makes the first pass start at the beginning of the entry instead of at a ticked
      // line.
      if (!TraiterEcriture(ecriture, code, 0, archive)) return false;
    }
    return true;
  }
  // The table is emptied but not created, so it must exist by now. If the transfer is abandoned
  // later, the rows added until then remain in it.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVA_REPART");
  for (const TFactureCochee& c : Cochees) {
    if (!traitees.insert(c.EcrCode).second) continue;
    if (SurAvancement) SurAvancement(c.LeCode);
    if (!TraiterEcriture(c.EcrCode, c.LeCode, c.Ordre, PeriodeN1)) return false;
  }
  if (Cochees.size() == 1) {
    NumPieceLigne = Trim(Cochees[0].Piece);
    LibelleLigne = Trim(Cochees[0].Libelle);
  }
  return true;
}

// Finds, without a window, the invoice that matches the settlement: open lines up to the
// settlement date, latest first, so the most recent of several equal amounts wins. Facture is left
// untouched when the answer is false.
bool TTransfertFacturesTVA::Preselectionner(int32_t LeCodeReglement, TDateTime DateReglement, TFactureCochee& Facture) const {
  int a = 0, m = 0, j = 0;
  DecodeDate(DateReglement, a, m, j);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT LE_CODE, ECRITURE.ECR_CODE, LE_ORDRE, LE_PIECE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, ECR_MON, ECR_ANNEE, ECR_MOIS, "
      "LE_JOUR FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) "
      "ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE (CPT_CODE = " + LitFacture(Trim(CptCode)) +
          ") AND (JNL_NATURE IN (2, 4, 1)) " + Format("AND (LE_CODE <> %d) ", LeCodeReglement) +
          "AND ((LE_LET = \"\") OR (LE_LET IS NULL) OR (LE_LET_PARTIEL = TRUE)) " +
          Format("AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, %d)) ", a, m, j) +
          "ORDER BY ECR_ANNEE DESC, ECR_MOIS DESC, LE_JOUR DESC, ECRITURE.ECR_CODE DESC, LE_ORDRE DESC, LE_CODE DESC");
  const bool client = CategorieCompte(Trim(CptCode)) == 'C' || EstCompteAcompteClient(Trim(CptCode));
  for (q->First(); !q->Eof(); q->Next()) {
    const auto montant = [&](int i) {
      const TField& f = *q->Fields()[i];
      return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
    };
    Currency m0 = KELFormater::ArrondiMonnetaire(client ? montant(5) - montant(6) : montant(6) - montant(5));
    const std::string monnaie = q->Fields()[7]->AsString();
    const char dev = monnaie.empty() ? MonnaieDossier() : monnaie[0];
    if (dev != MonnaieDossier()) m0 = ConvertirDevise(MonnaieDossier(), dev, 0, m0, DateReglement);
    // The amount is positive for an invoice on either side, and Solde negative for a settlement: a
    // supplier invoice credited 250 matches a Solde of -250.
    if (m0 != -Solde) continue;
    Facture.LeCode = q->Fields()[0]->AsInteger();
    Facture.EcrCode = q->Fields()[1]->AsInteger();
    Facture.Ordre = q->Fields()[2]->AsInteger();
    Facture.Piece = q->Fields()[3]->AsString();
    Facture.Libelle = q->Fields()[4]->AsString();
    return true;
  }
  return false;
}

// Distributes the settlement over the VAT lines of one entry, in two passes: the second runs when
// the first has added nothing. The answer is false when the user abandons, and true even if no row
// was written.
bool TTransfertFacturesTVA::TraiterEcriture(int32_t EcrCode, int32_t Source, int32_t Ordre, bool Archive) {
  // Three amounts drive the pass: r0 is the settlement to distribute (120 for a Solde of -120), r
  // what is left of it, and i the total of the invoice being read.
  const Currency r0 = ModeSaisie ? SoldeLigneSel : -Solde;
  Currency r = r0, i;
  bool ajoute = false;
  // Lines not lettered, or lettered by the lettering just made here (an unlettered line may hold no code at all).
  const std::string let = Archive ? "HLE_LET" : "LE_LET";
  const std::string filtre = AppelDepuisLettrage ? std::string()
                                                 : "AND ((" + let + " = \"\") OR (" + let + " IS NULL) OR (" + let + " = " +
                                                       LitFacture(DerLettrage) + "))";
  // The filter enters as an argument and the suffix is appended after formatting, so a percent
  // sign in a lettering code is not taken for a placeholder.
  const auto lire = [&](const std::string& Suite) {
    std::vector<TLigneFacture> lignes;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", Format(RequeteLignes(Archive).c_str(), EcrCode, filtre) + Suite);
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneFacture l;
      l.LeCode = q->FieldByName("LE_CODE").AsInteger();
      l.Ordre = q->FieldByName("LE_ORDRE").AsInteger();
      l.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
      const auto montant = [&](const char* Champ) {
        const TField& f = q->FieldByName(Champ);
        return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
      };
      l.Debit = montant("LE_DEB_ORG");
      l.Credit = montant("LE_CRE_ORG");
      l.CodeTVA = Trim(q->FieldByName("TVA_CODE").AsString());
      const std::string monnaie = q->FieldByName("ECR_MON").AsString();
      l.Monnaie = monnaie.empty() ? MonnaieDossier() : monnaie[0];
      l.DateEcriture = EncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                  q->FieldByName("LE_JOUR").AsInteger());
      const TField& dt = q->FieldByName("LE_DATE_TVA");
      // The time of day is dropped, leaving a whole date for the rate lookup and the conversion.
      l.DateTVA = dt.IsNull() ? 0 : std::floor(dt.AsDateTime());
      lignes.push_back(l);
    }
    return lignes;
  };
  const std::string ordre = Archive ? "HLE_ORDRE" : "LE_ORDRE";
  // TraiterLigneTVA lowers r through its reference, which is what lets the loops below stop once
  // the settlement is used up.
  const auto traiter = [&](const TLigneFacture& l, bool DepuisParametres) {
    const TResultatLigne resultat = TraiterLigneTVA(l, DepuisParametres, Archive, Source, r0, i, r);
    if (resultat == rlAjoutee) ajoute = true;
    return resultat != rlAbandon;
  };
  // First pass: the invoice blocks opened by a line on the settlement's account, from the ticked line on.
  bool bloc = false;
  for (const TLigneFacture& l : lire(Format(" AND (%s >= %d) ORDER BY %s", ordre, Ordre, ordre))) {
    // A negative remainder does not stop this pass, as a later discount can bring it back. For a
    // settlement of 114, a sale of 120 leaves -6 and a discount of 6 then returns it to zero.
    if (r == Currency()) break;
    if (!bloc) {
      // The total is taken from each line met outside a block, so when a block opens it holds the
      // amount of the opening line and keeps it until the block closes.
      i = MontantReglementTVA(CptCode, l.Monnaie, l.Debit, l.Credit, l.DateEcriture);
      bloc = l.Compte == Trim(CptCode);
      continue;
    }
    const char categorie = CategorieCompte(l.Compte);
    // Another customer's or supplier's line ends the block, since the lines after it belong to
    // that third party. A further line on the settlement's own account does not.
    if (l.Compte != Trim(CptCode) && (categorie == 'C' || categorie == 'F')) {
      bloc = false;
      continue;
    }
    if (!traiter(l, false)) return false;
  }
  if (ajoute) return true;
  // Second pass, over the whole entry: an invoice whose third-party line comes last, or one with several.
  const std::vector<TLigneFacture> toutes = lire(" ORDER BY " + ordre);
  if (toutes.empty()) return true;
  int tiers = 0;
  for (const TLigneFacture& l : toutes)
    if (!l.Compte.empty() && (l.Compte[0] == 'C' || l.Compte[0] == 'F')) ++tiers;
  if (tiers == 1) {
    const TLigneFacture& derniere = toutes.back();
    // With one third-party line, its lines can be read backwards from it if it closes the entry
    // and is on the settlement's account. Otherwise nothing is distributed.
    if (derniere.Compte != Trim(CptCode)) return true;
    i = MontantReglementTVA(CptCode, derniere.Monnaie, derniere.Debit, derniere.Credit, derniere.DateEcriture);
    for (const TLigneFacture& l : toutes) {
      // Unlike the first pass, this one also stops on a negative remainder.
      if (r <= Currency()) break;
      if (!traiter(l, false)) return false;
    }
  } else if (tiers > 1) {
    // With several third parties the lines cannot be attributed, so a single row is drawn from the
    // settings of the account's reference account. The first line lends its date.
    TLigneFacture parametres = toutes.front();
    parametres.Compte = LireCompteReference(CptCode);
    if (!traiter(parametres, true)) return false;
  }
  return true;
}

TTransfertFacturesTVA::TResultatLigne TTransfertFacturesTVA::TraiterLigneTVA(const TLigneFacture& L, bool DepuisParametres,
                                                                             bool Archive, int32_t Source, Currency R0,
                                                                             Currency I, Currency& R) {
  const bool encaissement = FType == TTypeTVAEncaissDecaiss::tedEncaissement;
  const std::string& compte = L.Compte;
  // Receipts: the sales lines and the discounts granted only.
  if (encaissement && compte.rfind('7', 0) != 0 && compte.rfind("665", 0) != 0) return rlIgnoree;
  std::string ligneCA, codeCompte, typeTVA;
  // The account must be in the chart with VAT type "E"; lines of other types leave the remainder
  // unchanged.
  if (compte.empty() || !LireParamTVACompte(compte, ligneCA, codeCompte, typeTVA) || typeTVA != "E") return rlIgnoree;
  // The code entered on the line wins over the account's, which serves as a fallback.
  const std::string code = !DepuisParametres && !L.CodeTVA.empty() ? L.CodeTVA : Trim(codeCompte);
  if (code == "NON_AFFECTE") return rlIgnoree;
  // The sign follows the side, so on a receipt a sale is positive and a discount granted negative.
  const Currency ht = DepuisParametres ? R0
                                       : KELFormater::ArrondiMonnetaire(encaissement ? L.Credit - L.Debit : L.Debit - L.Credit);
  const TDateTime date = !DepuisParametres && L.DateTVA != 0 ? L.DateTVA : L.DateEcriture;
  Currency ttc = ht;
  Currency taux;
  // 100 at a rate of 20 becomes 120. Without a code or a rate at that date, the pre-tax amount is
  // kept.
  if (!DepuisParametres && !code.empty() && LireTauxTVA(code, taux, date))
    ttc = KELFormater::ArrondiMonnetaire(ht.EnDouble() * (1.0 + taux.EnDouble() / 100.0));
  std::string ic;
  // An intra-community supplier does not charge the tax, so the amount paid is the pre-tax one,
  // and the account's return line is recorded apart.
  if (!encaissement && EstCompteIntraCommunautaire(Trim(CptCode)) && !Trim(ligneCA).empty()) {
    ttc = ht;
    ic = Trim(ligneCA);
  }
  if (!DepuisParametres && L.Monnaie != MonnaieDossier()) ttc = ConvertirDevise(MonnaieDossier(), L.Monnaie, 0, ttc, date);
  if ((DepuisParametres || GestionMultiReglt) && I != Currency())
    ttc = KELFormater::ArrondiMonnetaire(ttc.EnDouble() / I.EnDouble() * R0.EnDouble());
  R = KELFormater::ArrondiMonnetaire(R - ttc);
  std::string ligne = Trim(ligneCA);
  // On payments the return line comes from the deductible side of the VAT code; the account's own
  // line remains if the code has no settings at that date.
  if (!encaissement) {
    TInfosTVA infos;
    if (!code.empty() && LireInfosTVA("TVA_CODE", code, date, infos)) {
      if (TypeTVADossier() != TTypeTVA::ttvaCA3) {
        ligne = Trim(infos.CA12Ded);
      } else {
        ligne = Trim(infos.CA3Ded);
        if (ligne.empty()) {
          if (Trim(infos.CA12Ded).empty() && infos.Taux == Currency() && Trim(infos.CompteDeductible) == "ONI") {
            ligne = "20";
          } else {
            if (KelMessageDlg::Afficher("Le code de TVA : \"" + code + "\" ne contient pas de ligne de cerfa pour la "
                                        "déclaration CA3 ou CA12 *.\r\nVoulez-vous accéder au paramétrage de TVA ?",
                                        mtWarning, mbYesNo) == mrYes &&
                OuvrirParametrageTVA)
              OuvrirParametrageTVA(code);
            // Either answer abandons the transfer, even after the settings were opened, so the
            // user has to start it again.
            return rlAbandon;
          }
        }
      }
    }
  }
  // When called from the lettering, an account without a VAT code is collected for the caller
  // instead of being written. Answering rlAjoutee keeps the second pass from running over the same
  // entry.
  if (AppelDepuisLettrage && !Archive && code.empty()) {
    LstCompteErreurParamTVA.insert(compte);
    return rlAjoutee;
  }
  // The source line goes into one of two columns, current or archived, and the other gets -1, so a
  // reader can tell which table the code refers to.
  AjouterLigneTVARepart(LibelleOperation(FLibelles, ligne), code, Archive ? -1 : Source, ttc, Archive ? Source : -1, date, ic);
  return rlAjoutee;
}

}  // namespace kel
