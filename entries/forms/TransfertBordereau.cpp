/*
 * Turns each deposit slip ticked in BORDEREAU into one accounting entry, deletes the slip, then
 * letters its payments with the invoices they settle when Lettrage is set. Executer reads the
 * slips, has Verifier gather the refusals before anything is generated, and runs Generer slip by
 * slip inside the wait window. Generer posts one line per payment and a single counterpart for
 * their total on the journal's account JNL_CF0. FErreurs and FEcritures hold the results of the
 * last run, and Concatener and Lettrage are read during generation, so they must be set before
 * Executer is called.
 */
#include "entries/forms/TransfertBordereau.h"

#include <algorithm>
#include <map>
#include <memory>

#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/FenetresSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "vat/receipts/RepartitionTVAEncais.h"

namespace kel {

namespace {

const char* const CleBordereauRemise = "Software\\VELTA-ROMIS\\ZozIvedid\\Bordereau de remise";
const char* const ValeurConcatener = "Concatener numéro remise dans libellé écriture";

std::string LitTransfert(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
std::string ChampTransfert(TKELQuery& q, const char* Nom) { return q.FieldByName(Nom).IsNull() ? std::string() : q.FieldByName(Nom).AsString(); }
// An empty account counts as missing, without a query.
bool CompteExisteTransfert(const std::string& Compte) {
  return !Compte.empty() && KELBdd::ExisteClause("DB_D_COMPTA", "COMPTE", "WHERE CPT_CODE = " + LitTransfert(Compte));
}

// Turns a refusal code into an exception, so that Generer's catch block cancels the entry
// whichever step was refused.
void VerifierLigne(TErreurEcriture Erreur) {
  if (Erreur != eeOk) throw Exception(MessageErreurEcriture(Erreur));
}

// A receipt on the account, in a treasury journal, calls for the VAT split of receipts or payments.
bool RepartitionTVARequise(const std::string& Monnaie, const std::string& Compte) {
  // An account absent from the chart gives false, and a Null CPT_INTRA_COMM counts as not
  // intra-community. The constant 3 is the journal nature that Verifier demands of the slip's
  // journal.
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_TYPE_TVA, CPT_COMPTE_REF, CPT_INTRA_COMM FROM COMPTE WHERE CPT_CODE = " + LitTransfert(Compte));
  q->First();
  return !q->Eof() && RepartitionTVAEncaissementRequise(Monnaie, Compte, Trim(ChampTransfert(*q, "CPT_TYPE_TVA")), ChampTransfert(*q, "CPT_COMPTE_REF"), 3,
                                                        !q->FieldByName("CPT_INTRA_COMM").IsNull() && q->FieldByName("CPT_INTRA_COMM").AsBoolean());
}

}  // namespace

std::vector<int32_t> CodesFacturesBordereau(const std::string& Liste) {
  std::vector<int32_t> codes;
  size_t debut = 0;
  while (debut <= Liste.size()) {
    // When no ";" is left, find returns npos, the largest size_t, and min brings it back to the
    // end of the text. "12; 15;" gives 12 and 15, the empty piece after the last ";" being
    // skipped.
    const size_t fin = std::min(Liste.find(';', debut), Liste.size());
    const std::string element = Trim(Liste.substr(debut, fin - debut));
    if (!element.empty()) codes.push_back(StrToInt(element));
    debut = fin + 1;
  }
  return codes;
}

bool TTransfertBordereau::LireConcatener() {
  // Case and surrounding spaces are ignored; a text other than "1" or "TRUE" reads as false.
  const std::string v = UpperCase(Trim(KELRegistre::Lire(HKEY_CURRENT_USER, CleBordereauRemise, ValeurConcatener)));
  return v == "1" || v == "TRUE";
}

void TTransfertBordereau::EcrireConcatener(bool Valeur) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleBordereauRemise, ValeurConcatener, Valeur ? "1" : "0");
}

// True when a ticked slip has at least one line carrying invoice codes. A Null LB_LE_CODE fails
// the <> comparison in SQL, so such lines are not counted, like the empty ones.
bool TTransfertBordereau::LettragePropose() {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT COUNT(LB_LE_CODE) AS NB_ENREG FROM BORDEREAU INNER JOIN LIGNE_BORDEREAU ON BORDEREAU.BOR_CODE = "
                                "LIGNE_BORDEREAU.BOR_CODE WHERE ((LB_LE_CODE <> \"\") AND (BOR_SELECT = True))");
  q->First();
  return !q->Eof() && q->FieldByName("NB_ENREG").AsInteger() > 0;
}

// The slips come in BOR_CODE order, which is also the order of generation. The values in braces
// must follow the field order of TBordereau, and a Null date is stored as 0.
std::vector<TTransfertBordereau::TBordereau> TTransfertBordereau::Selectionnes() const {
  std::vector<TBordereau> r;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM BORDEREAU WHERE BOR_SELECT = True ORDER BY BOR_CODE");
  for (q->First(); !q->Eof(); q->Next())
    r.push_back({q->FieldByName("BOR_CODE").AsInteger(), ChampTransfert(*q, "BOR_TYPE"), ChampTransfert(*q, "BOR_MON"),
                 ChampTransfert(*q, "BOR_PIECE"), ChampTransfert(*q, "JNL_CODE"),
                 q->FieldByName("BOR_DATE").IsNull() ? 0.0 : q->FieldByName("BOR_DATE").AsDateTime()});
  return r;
}

// Refusals are added to the list instead of stopping at the first, so the user sees the problems
// of all the ticked slips at once.
void TTransfertBordereau::Verifier(const std::vector<TBordereau>& Bordereaux) {
  TListeErreurs& liste = FErreurs.Liste();
  for (const TBordereau& b : Bordereaux) {
    // The comparison is strict: a slip dated on the very day of the definitive edition is
    // accepted.
    if (b.Date < DateEditionDefinitive()) liste.Ajouter("La date du bordereau ne peut être inférieure à la date d'édition définitive !");
    auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_NATURE, JNL_CF0 FROM JOURNAL WHERE JNL_CODE = " + LitTransfert(b.Journal));
    j->First();
    // Without a journal row there is neither nature nor JNL_CF0 to test, so this message replaces
    // those checks.
    if (j->Eof()) {
      liste.Ajouter("Le journal est inexistant !");
    } else {
      const std::string cf0 = Trim(ChampTransfert(*j, "JNL_CF0"));
      if (j->FieldByName("JNL_NATURE").AsInteger() != 3) liste.Ajouter("Le journal doit-être un journal de trésorerie !");
      if (cf0.empty())
        liste.Ajouter("Le compte fréquent 0 du Journal " + b.Journal + " doit-être renseigné !");
      else if (!CompteExisteTransfert(cf0))
        liste.Ajouter("Le compte " + cf0 + " est inexistant !");
    }
    auto l = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM LIGNE_BORDEREAU WHERE BOR_CODE = " + std::to_string(b.Code) + " ORDER BY LB_CODE");
    l->First();
    if (!l->Eof()) {
      const std::string compte = Trim(ChampTransfert(*l, "CPT_CODE"));
      if (!CompteExisteTransfert(compte)) liste.Ajouter("Le compte " + compte + " est inexistant !");
    }
  }
}

TTransfertBordereau::TIssue TTransfertBordereau::Executer(const std::function<void(int, int)>& Avancement) {
  // Emptied first, so that a second run on the same object does not show the refusals or entries
  // of the previous one.
  FErreurs.Liste().Vider();
  FEcritures.clear();
  const std::vector<TBordereau> bordereaux = Selectionnes();
  if (bordereaux.empty()) {
    KelMessageDlg::Afficher("Aucune écriture à générer !", mtWarning, mbOKSeul);
    return TIssue::AucunBordereau;
  }
  Verifier(bordereaux);
  // One refusal on one slip blocks the whole batch: no entry has been started yet.
  if (!FErreurs.Liste().EstVide()) {
    FErreurs.BoutonContinuer = false;
    FErreurs.AfficherModal();
    return TIssue::Refuse;
  }
  // The generation in the wait window, advanced slip by slip.
  const int total = static_cast<int>(bordereaux.size());
  TAttente attente("Attente");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SetValeurMax(total);
  // The work must be attached before attente.Executer() is called. An exception from Generer
  // leaves the loop; the slips handled before it keep their validated entries and are already
  // deleted.
  attente.SurTraitement = [&](TAttente*) {
    int fait = 0;
    for (const TBordereau& b : bordereaux) {
      Generer(b);
      attente.SetPosition(++fait);
      if (Avancement) Avancement(fait, total);
    }
  };
  attente.Executer();
  return TIssue::Fait;
}

// Works in three stages: the entry is built and validated inside the try block, the slip is
// deleted, then the payments are lettered. Each stage relies on the previous one having succeeded.
void TTransfertBordereau::Generer(const TBordereau& b) {
  // A type other than C, E or T leaves the counterpart line without a label.
  std::string libelleBase;
  if (b.Type == "C") libelleBase = "Bd rem chèques";
  if (b.Type == "E") libelleBase = "Bd rem espèces";
  if (b.Type == "T") libelleBase = "Bd rem traites";
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(b.Date, annee, mois, jour);
  // Keeps what lettering needs from each payment, since the slip's lines are deleted before
  // lettering starts.
  struct TPaiement {
    int32_t LeCode;
    std::string Compte;
    Currency Montant;
    std::vector<int32_t> Factures;
  };
  std::vector<TPaiement> paiements;
  bool tvaRepartie = false;
  TGenererEcriture g;
  try {
    // Only the first character of the slip's currency is used, 'E' when it is empty.
    VerifierLigne(g.InitEcriture(annee, static_cast<uint8_t>(mois), b.Monnaie.empty() ? 'E' : b.Monnaie[0], b.Journal, false, "", "",
                                 TStatutEcriture::tseSaisie, 0, 0));
    Currency total;
    IFenetresSaisie& fenetres = FenetresSaisie();
    auto l = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM LIGNE_BORDEREAU WHERE BOR_CODE = " + std::to_string(b.Code) + " ORDER BY LB_CODE");
    for (l->First(); !l->Eof(); l->Next()) {
      const std::string tireur = ChampTransfert(*l, "LB_TIREUR"), payeur = ChampTransfert(*l, "LB_PAYEUR");
      // With piece B12, the label becomes "B12 - " followed by the two names; without Concatener
      // it starts at the drawer.
      const std::string libelle = (Concatener ? b.Piece + " - " : std::string()) + tireur + " - " + payeur;
      const Currency montant = l->FieldByName("LB_MONTANT").AsCurrency();
      const std::string compte = Trim(ChampTransfert(*l, "CPT_CODE"));
      const std::vector<int32_t> factures = CodesFacturesBordereau(ChampTransfert(*l, "LB_LE_CODE"));
      VerifierLigne(g._AjouterLigne(static_cast<uint8_t>(jour), ChampTransfert(*l, "LB_PIECE"), "", libelle, Currency(), montant, compte, "", 1.0,
                                    0, 'R', Currency(), "", "", "", false, Currency(), "", ""));
      // The line just added is the last one; its LE_CODE is noted now because lettering will need
      // to name this payment.
      const int32_t rang = g.GetNbLignes() - 1;
      paiements.push_back({g.LLignes(rang).LE_CODE, compte, montant, factures});
      // A receipt taxed on receipts: its VAT split over the invoices it settles.
      if (RepartitionTVARequise(b.Monnaie, compte) && fenetres.Disponible(IFenetresSaisie::fsRepartitionTVAEncaissement)) {
        fenetres.RepartirTVAReglementFactures(g, rang, factures);
        tvaRepartie = true;
      }
      total += montant;
    }
    auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = " + LitTransfert(b.Journal));
    j->First();
    if (j->Eof()) throw Exception("Journal non trouvé !");
    // Payments of 120.00 and 80.00 give one counterpart of 200.00 on the opposite side. A zero
    // total adds no counterpart.
    if (total != Currency())
      VerifierLigne(g._AjouterLigne(static_cast<uint8_t>(jour), b.Piece, "", libelleBase, total, Currency(), Trim(ChampTransfert(*j, "JNL_CF0")), "",
                                    1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", ""));
    VerifierLigne(g.Valider(true));
  } catch (...) {
    // No half entry: what the generator stored of this slip goes, the slip stays for the user to correct.
    g.Annuler();
    // Rethrown so that the deletions below are not reached and the caller learns of the failure.
    throw;
  }
  FEcritures.push_back(g.DerNumEcrValidee());
  // The split is shown only when at least one payment had one and it is not automatic.
  if (tvaRepartie && !RepartitionTVAAutomatique() && FenetresSaisie().Disponible(IFenetresSaisie::fsVisuTVAEncaissement))
    FenetresSaisie().VisualiserTVAEcriture(g.DerNumEcrValidee(), b.Journal);
  // Deleted only after validation, the slip can no longer be transferred twice; its lines go
  // before the row they refer to.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM LIGNE_BORDEREAU WHERE BOR_CODE = " + std::to_string(b.Code));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM BORDEREAU WHERE BOR_CODE = " + std::to_string(b.Code));
  if (!Lettrage) return;
  // Each payment letters its own invoice lines and itself, once the entry is stored.
  for (const TPaiement& p : paiements) {
    // A payment that names no invoice stays unlettered.
    if (p.Factures.empty()) continue;
    TDictionnaireLeCodeDateLet lignes;
    Currency solde;
    for (int32_t f : p.Factures) {
      auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                    "SELECT LE_DEB_PIV, LE_CRE_PIV, ECR_ANNEE, ECR_MOIS, LE_JOUR FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON "
                                    "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE LE_CODE = " + std::to_string(f));
      q->First();
      // An invoice line no longer stored is left out of both the balance and the set to letter.
      if (q->Eof()) continue;
      solde += q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency();
      lignes[f] = EncodeDate(static_cast<int>(q->FieldByName("ECR_ANNEE").AsInteger()), static_cast<int>(q->FieldByName("ECR_MOIS").AsInteger()),
                             static_cast<int>(q->FieldByName("LE_JOUR").AsInteger()));
    }
    // Tested before the payment itself is added: afterwards the set could not be empty, and a
    // payment would be lettered alone.
    if (lignes.empty()) continue;
    lignes[p.LeCode] = EncodeDate(annee, mois, jour);
    TLettrage lettrage(p.Compte);
    // Invoice lines of 100.00 debit and 20.00 credit leave 80.00: a payment of 80.00 letters them
    // fully, while 50.00 letters them partially if the dossier allows it and otherwise leaves them
    // as they are.
    if (p.Montant == solde)
      lettrage.LettrerLignes(lignes);
    else if (LettragePartielAutorise())
      lettrage.LettrerLignesPartiel(lignes, "");
  }
}

}  // namespace kel
