// The transfer of bank statements into entries (see ExportKELBanque.h).
#include "accounting/bank/ExportKELBanque.h"

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>

#include "accounting/Lettrage.h"
#include "accounting/bank/OutilsBanque.h"
#include "accounting/bank/SaisieReleve.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/TTransactionEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "platformlink/NomDocumentJournal.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_KELPaniere.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "vat/common/OutilsTVA.h"
#include "vat/receipts/RepartitionTVAEncais.h"

namespace kel {

namespace {

// Turns checked bank statements into posted entries, an interchange file or a CSV file. Executer
// runs Verifier, which puts refused codes in FListeRBAnnul, then passes the lines of each
// remaining statement to TransfererReleve inside a transaction of its own. TransfererReleve cuts
// the sorted lines into entries by day or by lot and keeps the running totals in a TEtat, from
// which GenererContrepartie writes the bank side. Lettering follows validation because it needs
// the stored line codes. Executer sets the journal, currency, bank account and generator members
// that the other methods read, so those methods depend on it having run first.
constexpr const char* NonTransfere = "Le relevé ne sera pas transféré !";

std::string TexteChampExport(const TField& F) { return F.IsNull() ? std::string() : F.AsString(); }
Currency MontantChampExport(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }
// The time of day is dropped so that dates can be compared as whole days: 45000.75 becomes 45000.
// A null date reads 0, which is earlier than any real statement date.
TDateTime DateChampExport(const TField& F) { return F.IsNull() ? 0 : std::floor(F.AsDateTime()); }

// The query must use a :CODE parameter and return its number in the first column. No row or a null
// result counts as 0.
int32_t CompterExport(const std::string& Requete, int32_t Code) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Requete, false);
  q->ParamByName("CODE").SetAsInteger(Code);
  q->Open();
  q->First();
  return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
}

std::string MontantCSV(Currency C) { return CurrToStr(C); }

// An unknown account or a null flag counts as not letterable, so its lines are never queued for
// lettering.
bool CompteLettrable(const std::string& Compte) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE = :CPT", false);
  q->ParamByName("CPT").SetAsString(Compte);
  q->Open();
  q->First();
  return !q->Eof() && Trim(TexteChampExport(q->FieldByName("CPT_LETTRABLE"))) == "O";
}

// Turns a refusal of the entry generator into an exception, which leaves TransfererReleve before
// the statement's transaction is validated. A result without a text of its own still gets a
// general message.
void VerifierEcriture(TErreurEcriture Resultat) {
  if (Resultat == eeOk) return;
  const std::string message = LibelleErreurEcriture(Resultat);
  throw EGestion(message.empty() ? std::string("Ecriture refusée !") : message);
}

// A line as lettering sees it.
struct TLigneOuverte {
  int32_t Code = 0;
  // Trimmed when read; empty means the line carries no letter at all. With a letter, Partiel tells
  // whether the lettering can still take further lines.
  std::string Let;
  bool Partiel = false;
  TDateTime Date = 0;
  Currency DebPiv, CrePiv;
};

// Ends on WHERE so that each caller adds its own condition. The date comes in pieces, year and
// month from the entry and day from the line, and LireLignesLettrage puts them together again.
constexpr const char* SelectionLettrage =
    "SELECT LIGNE_ECRITURE.LE_CODE, LIGNE_ECRITURE.LE_LET, LIGNE_ECRITURE.LE_LET_PARTIEL, LIGNE_ECRITURE.LE_JOUR, "
    "ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV FROM LIGNE_ECRITURE INNER JOIN "
    "ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE ";

// The caller must have bound every parameter, since the query is opened here. The lines keep the
// order the query gives them.
std::vector<TLigneOuverte> LireLignesLettrage(TKELQuery& Q) {
  std::vector<TLigneOuverte> r;
  Q.Open();
  for (Q.First(); !Q.Eof(); Q.Next()) {
    TLigneOuverte l;
    l.Code = Q.FieldByName("LE_CODE").AsInteger();
    l.Let = Trim(TexteChampExport(Q.FieldByName("LE_LET")));
    l.Partiel = !Q.FieldByName("LE_LET_PARTIEL").IsNull() && Q.FieldByName("LE_LET_PARTIEL").AsBoolean();
    // Pieces that form no valid date leave the line at date 0 instead of stopping the lettering.
    TDateTime d = 0;
    if (TryEncodeDate(Q.FieldByName("ECR_ANNEE").AsInteger(), Q.FieldByName("ECR_MOIS").AsInteger(), Q.FieldByName("LE_JOUR").AsInteger(), d))
      l.Date = d;
    l.DebPiv = MontantChampExport(Q.FieldByName("LE_DEB_PIV"));
    l.CrePiv = MontantChampExport(Q.FieldByName("LE_CRE_PIV"));
    r.push_back(l);
  }
  return r;
}

// The lines of the account dated on or before the day, oldest first, that match the extra condition.
std::vector<TLigneOuverte> LignesDuCompte(const std::string& Compte, TDateTime Jusqua, const std::string& Condition,
                                           const std::function<void(TKELQuery&)>& Parametres) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Jusqua, a, m, j);
  // The day limit is tested piece by piece. For 15/03/2024 it takes any line of an earlier year,
  // any line of 2024 before March, and the lines of March up to the 15th. Condition is appended
  // after this test, so it must be empty or begin with AND.
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                std::string(SelectionLettrage) +
                                    "(LIGNE_ECRITURE.CPT_CODE = :CPT) AND ((ECRITURE.ECR_ANNEE < :A) OR ((ECRITURE.ECR_ANNEE = :A2) AND "
                                    "((ECRITURE.ECR_MOIS < :M) OR ((ECRITURE.ECR_MOIS = :M2) AND (LIGNE_ECRITURE.LE_JOUR <= :J))))) " +
                                    Condition +
                                    " ORDER BY ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.LE_CODE",
                                false);
  q->ParamByName("CPT").SetAsString(Compte);
  q->ParamByName("A").SetAsInteger(a);
  q->ParamByName("A2").SetAsInteger(a);
  q->ParamByName("M").SetAsInteger(m);
  q->ParamByName("M2").SetAsInteger(m);
  q->ParamByName("J").SetAsInteger(j);
  // Binds the parameters that Condition brought in, which has to happen before the query is
  // opened. An empty function is accepted for a condition without parameters.
  if (Parametres) Parametres(*q);
  return LireLignesLettrage(*q);
}

// Letters the lines together when none is fully lettered: fully when they balance and none is partly lettered,
// else partly (under the partial code found, or a new one) when the dossier allows it. Whether they were.
bool LettrerEnsemble(TLettrage& Lettrage, const std::vector<TLigneOuverte>& Lignes) {
  // The balance is debit minus credit over the whole group. A debit of 120 against credits of 100
  // and 20 gives 0 and allows full lettering; against 100 alone it leaves 20, and only partial
  // lettering remains.
  Currency solde;
  std::string partiel;
  TDictionnaireLeCodeDateLet codes;
  for (const TLigneOuverte& l : Lignes) {
    // One fully lettered line refuses the whole group, before anything has been written.
    if (!l.Let.empty() && !l.Partiel) return false;
    // The first partial code met is the one the whole group takes. Its presence also rules out the
    // full lettering below, even when the group balances.
    if (l.Partiel && partiel.empty()) partiel = l.Let;
    solde += l.DebPiv - l.CrePiv;
    codes[l.Code] = l.Date;
  }
  if (solde == Currency() && partiel.empty()) {
    Lettrage.LettrerLignes(codes, Currency());
    return true;
  }
  if (LettragePartielAutorise()) {
    Lettrage.LettrerLignesPartiel(codes, partiel);
    return true;
  }
  return false;
}

}  // namespace

// The open entry of TransfererReleve.
struct TExportKELBanque::TEtat {
  // False until a first line has been read and again after each counterpart, so that
  // GenererContrepartie can be called at every break without a test by the caller.
  bool Ouverte = false;
  // Recettes adds up the statement's credits and Depenses its debits. They are kept apart, since
  // each gives its own bank line.
  Currency Recettes, Depenses;
  // The lot starts at -1 because a null lot is read as 0: a first line of lot 0 must still open an
  // entry.
  int32_t Jour = 0, Mois = 0, Annee = 0, DernierLot = -1;
  // Starts at -1 for the same reason: even a null date, read as 0, differs from it.
  TDateTime DerniereDate = -1;
  // While set, lines join the open entry whatever their lot; DateSerieS holds the day on which the
  // series began.
  bool SerieS = false;
  std::string DateSerieS, Piece, Libelle, Note;
  char Regl = 'R';
  double Taux = 1;
  bool RepartitionTVA = false;  // a line of the open entry had its VAT distributed
  std::vector<std::string> MisesAJourGed;  // the lines' references to rewrite once the statement is posted
};

namespace {
// The dossier's deposit: the web platform in company access, else the client component, connected once.
class TDepotDocumentsDossier : public IDepotDocumentsReleve {
public:
  explicit TDepotDocumentsDossier(bool Silencieux) : FSilencieux(Silencieux) {}
  // A result above 0 is the number of the filed document. LienDocument takes 0 or less as a
  // document that was not filed.
  int32_t TransfertDocumentEnGed(int64_t DocID, int32_t ArbogedID, const std::string& Nom, TDateTime DateDoc) override {
    if (!GEDAutorisee()) return 0;
    if (DataModuleBDDCommun().ModeAccesClient()) {
      const int32_t n = TIVarkoQuib::TransfertDocumentEnGedWeb(DocID, ArbogedID, DateDoc, Nom);
      if (n <= 0 && !FSilencieux)
        AfficherMessage("Impossible d'envoyer le document dans la GED !\r\n" + std::to_string(n), mtWarning, mbOKSeul);
      return n;
    }
    if (!CabinetAvecClientQuib("")) return 0;
    // The attempt is remembered, not only the link: after a failed connection the later documents
    // return 0 at once, with neither a new attempt nor a second message.
    if (!FConnexionTentee) {
      FConnexionTentee = true;
      bool connecte = false;
      FLien = CreerLienIVarkoDossier(connecte);
      if (!connecte) {
        FLien.reset();
        if (!FSilencieux) AfficherMessage("Impossible de se connecter à iVarko !", mtError, mbOKSeul);
      }
    }
    return FLien ? FLien->TransfertDocumentEnGed(DocID, ArbogedID, DateDoc, Nom) : 0;
  }

private:
  bool FSilencieux;
  bool FConnexionTentee = false;
  std::unique_ptr<TIVarkoQuib> FLien;
};
}  // namespace

// Gives the link an entry may carry. A reference already in the store is returned as it is, a
// basket reference is deposited first, and anything else gives an empty link.
std::string TExportKELBanque::LienDocument(TEtat& E, const std::string& Ged, TDateTime Date, const std::string& Nom) {
  if (EstLienGED(Ged)) return Ged;
  if (!EstLienPaniere(Ged)) return std::string();
  // The journal's own filing node comes first; -1 means it has none, and the CSAI node that
  // Executer looked up replaces it.
  int32_t classement = DataModuleBDDCompta().ArbogedIdJournal(sJnlCode);
  if (classement == -1) classement = ArboGEDCSAI;
  // A deposit supplied by the caller wins. Otherwise the dossier's deposit is created at the first
  // basket document and kept in the member, so that its single connection serves the following
  // documents and statements.
  if (!DepotDocuments && !FDepotDossier) FDepotDossier = std::make_unique<TDepotDocumentsDossier>(Silencieux);
  IDepotDocumentsReleve& depot = DepotDocuments ? *DepotDocuments : *FDepotDossier;
  const int32_t n = depot.TransfertDocumentEnGed(NumeroDocumentPaniere(Ged), classement, Nom, Date);
  // A failed deposit does not stop the transfer: the entry goes without a link and the statement
  // line keeps its basket reference.
  if (n <= 0) return std::string();
  const std::string lien = "GED;" + std::to_string(n);
  // The new reference is only noted here and applied at the end of TransfererReleve. For document
  // 57 the statement lines holding the basket reference will then read GED;57. The update selects
  // by the old reference, so it changes every line that shares it.
  E.MisesAJourGed.push_back(Format("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_GED = \"%s\" WHERE (KEL_LI_GED = \"%s\")", lien, Ged));
  return lien;
}

namespace {
// The holder is a static local, so it exists from its first use on, whatever the order in which
// other modules are initialised.
TFenetresTVATransfert& FenetresTVA() {
  static TFenetresTVATransfert f;
  return f;
}
}  // namespace

// Replaces the whole set of windows. One left empty is tested by its users and its step is passed
// over.
void DefinirFenetresTVATransfert(TFenetresTVATransfert Fenetres) { FenetresTVA() = std::move(Fenetres); }
const TFenetresTVATransfert& FenetresTVATransfert() { return FenetresTVA(); }

TExportKELBanque::TExportKELBanque() {
  // The wait window's callback returns nothing, so the result travels through FResultatAttente.
  // The callback captures this, which ties it to this very object and its address.
  Attente.SurTraitement = [this](TAttente*) { FResultatAttente = Executer(); };
}

bool TExportKELBanque::ExecuterDansAttente() {
  // Reset first, so that a run in which the callback does not reach its end cannot return the
  // result of an earlier one.
  FResultatAttente = false;
  Attente.Executer();
  return FResultatAttente;
}
TExportKELBanque::~TExportKELBanque() = default;

bool TExportKELBanque::Verifier() {
  FErreurs.Caption = "Contrôles";
  TListeErreurs& liste = FErreurs.Liste();
  liste.Vider();
  liste.Ajouter("");
  liste.Ajouter("");
  FListeRBAnnul.clear();
  if (!ListeRB.empty()) {
    Attente.SetTexte("Vérification en cours...");
    Attente.SetPosition(0);
    Attente.SetValeurMax(static_cast<int>(ListeRB.size()));
  }
  const bool dossier = DossierOuvert();
  for (size_t i = 0; i < ListeRB.size(); ++i) {
    Attente.SetPosition(static_cast<int>(i) + 1);
    const int32_t code = ListeRB[i];
    // ListeRBReplica runs parallel to ListeRB and gives the code under which the dossier holds the
    // statement's lines. Where it is shorter, the statement's own code is used; Executer applies
    // the same rule.
    const int32_t cleLignes = i < ListeRBReplica.size() ? ListeRBReplica[i] : code;
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "SELECT KEL_BQCPT, KEL_PERD, KEL_PERF, KEL_JNL, KEL_CPT, KEL_AVANC FROM KEL_BANQUE WHERE KEL_CODE = :CODE",
                                  false);
    q->ParamByName("CODE").SetAsInteger(code);
    q->Open();
    q->First();
    if (q->Eof()) continue;
    const std::string titre = "* Relevé du compte " + TexteChampExport(q->FieldByName("KEL_BQCPT")) + " du " +
                              DateToStr(DateChampExport(q->FieldByName("KEL_PERD"))) + " au " +
                              DateToStr(DateChampExport(q->FieldByName("KEL_PERF"))) + " *";
    const std::string jnl = Trim(TexteChampExport(q->FieldByName("KEL_JNL")));
    const TDateTime perd = DateChampExport(q->FieldByName("KEL_PERD"));
    // This state refuses nothing by itself. It only adds a sentence when the statement is refused
    // for another reason.
    const bool nonValide = !q->FieldByName("KEL_AVANC").IsNull() && q->FieldByName("KEL_AVANC").AsInteger() == -1;
    std::vector<std::string> raisons;
    bool journalSansClassement = false;  // the journal exists and has no filing node of its own
    if (jnl.empty()) {
      raisons.push_back("Le code journal n'est pas renseigné");
    } else if (dossier) {
      // The journal can be checked only with a dossier open. It counts as blocked when its
      // blocking date reaches the statement's first day: blocked to 31/03, a statement starting on
      // 01/03 is refused and one starting on 01/04 passes.
      auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_DATE_BLOQ, ARBOGED_ID FROM JOURNAL WHERE JNL_CODE = :JNL", false);
      j->ParamByName("JNL").SetAsString(jnl);
      j->Open();
      j->First();
      if (!j->Eof()) journalSansClassement = j->FieldByName("ARBOGED_ID").IsNull() || j->FieldByName("ARBOGED_ID").AsInteger() < 0;
      if (j->Eof()) raisons.push_back("Le journal " + jnl + " n'est pas correct");
      else if (!j->FieldByName("JNL_DATE_BLOQ").IsNull() && DateChampExport(j->FieldByName("JNL_DATE_BLOQ")) > 0 &&
               DateChampExport(j->FieldByName("JNL_DATE_BLOQ")) >= perd)
        raisons.push_back("Le journal " + jnl + " est bloqué");
    }
    if (Trim(TexteChampExport(q->FieldByName("KEL_CPT"))).empty())
      raisons.push_back("Le numéro de compte comptable de la banque n'est pas renseigné");
    // Adds the code to FListeRBAnnul and its block to the list together, so that a statement left
    // out by Executer also has its explanation on screen.
    const auto refuser = [&](const std::string& Raison, const std::string& Fin) {
      FListeRBAnnul.push_back(code);
      liste.Ajouter(titre);
      liste.Ajouter(Raison);
      liste.Ajouter(Fin);
      liste.Ajouter("");
    };
    if (!raisons.empty()) {
      std::string texte;
      // The header faults are gathered and shown together, joined by a slash, so that the user can
      // correct them in one go. The checks further down stop at the first refusal.
      for (const std::string& r : raisons) texte += (texte.empty() ? "" : " / ") + r;
      refuser(texte, nonValide ? std::string("Le relevé n'a pas été validé. ") + NonTransfere : NonTransfere);
      continue;
    }
    auto l = KELBdd::CreerRequete("DB_D_COMPTA",
                                  "SELECT KEL_LI_DATM FROM KEL_BANQUE_LIGNE WHERE (KEL_CODE = :CODE) AND (KEL_LI_NATM <> \"I\")", false);
    l->ParamByName("CODE").SetAsInteger(cleLignes);
    l->Open();
    l->First();
    if (l->Eof()) {
      refuser("Le relevé ne contient que des lignes ignorées ", NonTransfere);
      continue;
    }
    const TDateTime debut = DebutExercice(), edition = DateEditionDefinitive();
    bool horsPeriode = false;
    for (; !l->Eof() && !horsPeriode; l->Next()) {
      const TDateTime d = DateChampExport(l->FieldByName("KEL_LI_DATM"));
      // A line must fall on or after the start of the financial year and strictly after the
      // definitive edition, if there is one. With an edition of 31/03, a line of 31/03 is refused
      // and one of 01/04 passes. A null date reads 0 and is therefore refused; one such line
      // refuses the statement.
      horsPeriode = d < debut || (edition > 0 && d <= edition);
    }
    if (horsPeriode) {
      refuser("Le relevé contient une date inférieure au début d'exercice ou bien une date inférieure à la date d'édition "
              "définitive !",
              NonTransfere);
      continue;
    }
    if (CompterExport("SELECT COUNT(*) FROM KEL_BANQUE_LIGNE WHERE (KEL_CODE = :CODE) AND (KEL_LI_NATM <> \"I\") AND "
                      "((KEL_LI_CPT = \"\") OR (KEL_LI_CPT IS NULL))",
                      cleLignes) > 0) {
      // With its controls off the entry generator would post such a line on no account at all.
      if (Trim(CptAtt).empty()) {
        refuser("Des numéros de comptes ne sont pas renseignés et aucun compte d'attente n'est indiqué !", NonTransfere);
        continue;
      }
      // This is a warning only: the code stays out of FListeRBAnnul, and TransfererReleve will put
      // these lines on CptAtt.
      liste.Ajouter(titre);
      liste.Ajouter("Des numéros de comptes ne sont pas renseignés, ils seront affectés au compte précédemment indiqué !");
      liste.Ajouter("");
    }
    // A basket document goes to the store under the journal's node, else under the "CSAI" one: with neither,
    // the transfer could not file it.
    bool documentsPanier = false;
    if (ArboGEDCSAI < 0 && journalSansClassement) {
      auto g = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT KEL_LI_GED FROM KEL_BANQUE_LIGNE WHERE (KEL_CODE = :CODE)", false);
      g->ParamByName("CODE").SetAsInteger(cleLignes);
      g->Open();
      for (g->First(); !g->Eof() && !documentsPanier; g->Next())
        documentsPanier = EstLienPaniere(TexteChampExport(g->FieldByName("KEL_LI_GED")));
    }
    if (documentsPanier) {
      FListeRBAnnul.push_back(code);
      liste.Ajouter(titre);
      liste.Ajouter("Des documents iVarko sont rattachés au relevé, cependant aucun plan de classement n'est défini pour la "
                    "fonction CSAI ni pour le journal " +
                    jnl + " ! " + NonTransfere);
      liste.Ajouter("");
    }
  }
  const int32_t corrects = static_cast<int32_t>(ListeRB.size() - FListeRBAnnul.size());
  liste.Lignes()[0] = Format("Il y a %d relevé(s) correct(s)", corrects);
  FErreurs.BoutonContinuer = corrects > 0;
  // A silent run shows no window and goes on even when nothing is correct; Executer then passes
  // over each refused code.
  if (Silencieux) return true;
  return FErreurs.AfficherModal() == mrOk && corrects > 0;
}

// Mind the order of the parameters: the year comes before the month. All three are integers, so
// the compiler would not notice a swap.
std::string TExportKELBanque::LibelleContrepartie(const std::string& Libelle, int32_t Jour, int32_t Annee, int32_t Mois) const {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_LIB_CONTR FROM JOURNAL WHERE JNL_CODE = :JNL", false);
  q->ParamByName("JNL").SetAsString(sJnlCode);
  q->Open();
  q->First();
  const std::string modele = q->Eof() ? std::string() : TexteChampExport(q->FieldByName("JNL_LIB_CONTR"));
  // A journal without a label model gives the counterpart the label of the entry's last line.
  if (Trim(modele).empty()) return Libelle;
  // Day and month are padded to two digits: the model "Banque [JOUR]/[MOIS]/[ANNEE]" gives "Banque
  // 05/03/2024" for 5 March 2024.
  std::string r = StringReplace(modele, "[JOUR]", Format("%.2d", Jour), rfReplaceAll);
  r = StringReplace(r, "[MOIS]", Format("%.2d", Mois), rfReplaceAll);
  return StringReplace(r, "[ANNEE]", Format("%4d", Annee), rfReplaceAll);
}

// Rows collect in memory in the ANSI code page and reach the disk only from Executer, which lets
// it drop the rows of a failed statement by shortening the buffer.
void TExportKELBanque::EcrireCSV(const std::string& Ligne) { FSortieCSV += pagescode::VersANSI(Ligne) + "\r\n"; }

void TExportKELBanque::GenererContrepartie(TEtat& E, const std::string& Piece) {
  if (!E.Ouverte) return;
  if (E.Recettes != Currency() || E.Depenses != Currency()) {
    // A bank line must balance movements already added; an entry made of the counterpart alone is
    // refused here.
    if (FormatExp != feCSV && GenererEcr->GetNbLignes() == 0)
      throw EGestion("Transfer KEL Banque interrompu: aucune ligne de mouvement n'a été générée avant la contrepartie banque.");
    const std::string libelle = LibelleContrepartie(E.Libelle, E.Jour, E.Annee, E.Mois);
    const std::string date = DateToStr(EncodeDate(E.Annee, E.Mois, E.Jour));
    const auto ligne = [&](Currency Debit, Currency Credit) {
      if (FormatExp == feCSV) {
        EcrireCSV(sJnlCode + ";" + date + ";" + sCptCodeBq + ";" + Piece + ";" + libelle + ";" +
                  (Debit != Currency() ? MontantCSV(Debit) : "0") + ";" + (Credit != Currency() ? MontantCSV(Credit) : "0"));
      } else {
        VerifierEcriture(GenererEcr->_AjouterLigne(static_cast<uint8_t>(E.Jour), Piece, "", libelle, Debit, Credit, sCptCodeBq, "",
                                                   E.Taux, 0, E.Regl, Currency(), " ", "", E.Note, false, Currency(), "", ""));
      }
    };
    // The bank takes the opposite side of the movements, without netting. Credits of 100 and 50
    // with a debit of 30 give one bank line of 150 in debit and one of 30 in credit, and the entry
    // balances.
    if (E.Recettes != Currency()) ligne(E.Recettes, Currency());
    if (E.Depenses != Currency()) ligne(Currency(), E.Depenses);
    if (FormatExp != feCSV) {
      // Validation comes before the two steps below, as both work from the number of the entry
      // last validated.
      VerifierEcriture(GenererEcr->Valider(true));
      LettrerEcriture();
      const TFenetresTVATransfert& fenetres = FenetresTVATransfert();
      // Shown only when a line of this entry had its VAT distributed and the distribution is not
      // automatic.
      if (E.RepartitionTVA && !RepartitionTVAAutomatique() && sJnlDevise == "E" && fenetres.VisualiserTVA &&
          GenererEcr->DerNumEcrValidee() > 0)
        fenetres.VisualiserTVA(GenererEcr->DerNumEcrValidee(), sJnlCode);
    }
  }
  // The queue and the ranks refer to the lines of the entry just closed. Carried over, they would
  // point at the wrong lines of the next one, whose ranks start again from 0.
  FALettrer.clear();
  FRang = 0;
  E.Recettes = E.Depenses = Currency();
  E.Ouverte = false;
  E.RepartitionTVA = false;
}

// Must follow directly on _AjouterLigne, because it takes the generator's last line as the one to
// distribute. An account that calls for neither a customer receipt nor a supplier payment is left
// alone.
void TExportKELBanque::RepartirTVALigne(TEtat& E, const std::string& Compte) {
  const TFenetresTVATransfert& fenetres = FenetresTVATransfert();
  if (!fenetres.RepartirReglement || GenererEcr->GetNbLignes() == 0) return;
  TTypeTVAEncaissDecaiss type;
  if (SaisieEncaissementClientRequise(sJnlDevise, sJnlCode, Compte)) type = TTypeTVAEncaissDecaiss::tedEncaissement;
  else if (SaisieDecaissementFournisseurRequise(sJnlDevise, sJnlCode, Compte)) type = TTypeTVAEncaissDecaiss::tedDecaissement;
  else return;
  const bool automatique = RepartitionTVAAutomatique();
  // A silent run asks nothing: only a distribution that needs no answer is made.
  if (Silencieux && !automatique) return;
  const int32_t leCode = GenererEcr->LLignes(GenererEcr->GetNbLignes() - 1).LE_CODE;
  if (leCode <= 0) return;
  E.RepartitionTVA = true;
  fenetres.RepartirReglement(leCode, type, automatique);
}

void TExportKELBanque::LettrerEcriture() {
  // An interchange or CSV file has no stored lines to letter, so only posted entries go further.
  if (FormatExp != feEcriture || FALettrer.empty() || GenererEcr->DerNumEcrValidee() <= 0) return;
  std::vector<int32_t> codes;
  {
    // Sorting by code gives the lines back in the order they were added, which is what Rang
    // counts. The bank lines were added last and so do not shift the ranks of the movements.
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = :ECR ORDER BY LE_CODE", false);
    q->ParamByName("ECR").SetAsInteger(GenererEcr->DerNumEcrValidee());
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) codes.push_back(q->Fields()[0]->AsInteger());
  }
  for (const TLigneALettrer& a : FALettrer) {
    if (a.Rang >= codes.size()) continue;
    const int32_t L = codes[a.Rang];
    TLettrage lettrage(a.Compte, Currency(), -1, 0);
    const auto ligne = [](int32_t Code) {
      auto q = KELBdd::CreerRequete("DB_D_COMPTA", std::string(SelectionLettrage) + "(LIGNE_ECRITURE.LE_CODE = :CODE)", false);
      q->ParamByName("CODE").SetAsInteger(Code);
      return LireLignesLettrage(*q);
    };
    // The entry line the allocation matched.
    if (a.LeCodeVentile != 0) {
      // First of three attempts, from the most precise to the loosest; a success goes straight on
      // to the next queued line, a failure falls through to the next attempt.
      std::vector<TLigneOuverte> lignes = ligne(a.LeCodeVentile);
      const std::vector<TLigneOuverte> nouvelle = ligne(L);
      if (!lignes.empty() && !nouvelle.empty()) {
        lignes.push_back(nouvelle[0]);
        if (LettrerEnsemble(lettrage, lignes)) continue;
      }
    }
    // The open lines of the same piece up to that day, one letter at most.
    if (!Trim(a.Piece).empty()) {
      std::vector<TLigneOuverte> retenues;
      std::string lettre;
      for (const TLigneOuverte& l :
           LignesDuCompte(a.Compte, a.Date, "AND (LIGNE_ECRITURE.LE_PIECE = :PIECE)", [&](TKELQuery& Q) { Q.ParamByName("PIECE").SetAsString(a.Piece); })) {
        // Fully lettered lines are passed over. Among partly lettered ones, only those with the
        // first letter met are kept: with letters A, B and none, the lines of A and those without
        // a letter remain.
        if (!l.Let.empty() && !l.Partiel) continue;
        if (!l.Let.empty()) {
          if (lettre.empty()) lettre = l.Let;
          else if (l.Let != lettre) continue;
        }
        retenues.push_back(l);
      }
      // The new line is already posted and can itself be in this list, so a single line means
      // there is nothing to match it with.
      if (retenues.size() > 1 && LettrerEnsemble(lettrage, retenues)) continue;
    }
    // The oldest open line of the opposite amount.
    for (const TLigneOuverte& l : LignesDuCompte(a.Compte, a.Date, "", {})) {
      // Unlike the search by piece, this one takes no line that carries a letter, even a partial
      // one, and leaves out the new line itself.
      if (l.Code == L || !l.Let.empty()) continue;
      // A credit of 100 looks for a debit of 100, and a debit for an equal credit. The lines come
      // oldest first, so the first hit is the oldest one.
      if ((a.Credit != Currency() && l.DebPiv == a.Credit) || (a.Credit == Currency() && a.Debit != Currency() && l.CrePiv == a.Debit)) {
        lettrage.LettrerLignes({{l.Code, l.Date}, {L, a.Date}}, Currency());
        break;
      }
    }
  }
}

void TExportKELBanque::TransfererReleve(int32_t Code) {
  TEtat e;
  // The breaks below compare each line only with what came just before, so they rely on this sort
  // by date, lot and order. Ignored lines and lines without an amount are left out.
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT KEL_LI_DATM, KEL_LI_PIEM, KEL_LI_LIBM, KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_LOT, KEL_LI_ORDRE, "
                                "KEL_LI_CPT, KEL_LI_NATM, KEL_LI_REGL, KEL_LI_NOTE, LE_CODE, KEL_LI_GED, KEL_LI_CODE FROM "
                                "KEL_BANQUE_LIGNE WHERE KEL_CODE = :CODE AND KEL_LI_NATM <> \"I\" AND ((KEL_LI_DEBM <> 0) OR "
                                "(KEL_LI_CREM <> 0)) ORDER BY KEL_LI_DATM, KEL_LI_LOT, KEL_LI_ORDRE",
                                false);
  q->ParamByName("CODE").SetAsInteger(Code);
  q->Open();
  Attente.SetTexte("Transfert en cours...");
  Attente.SetPosition(0);
  Attente.SetValeurMax(q->RecordCount());
  // Opens an entry in the generator; CSV has none to open, its rows being written directly. The
  // currency is passed as its first character, so sJnlDevise must not be empty.
  const auto demarrer = [&](int32_t Annee, int32_t Mois, const std::string& Lien) {
    if (FormatExp == feCSV) return;
    VerifierEcriture(GenererEcr->InitEcriture(Annee, static_cast<uint8_t>(Mois), sJnlDevise[0], sJnlCode, false, "", Lien,
                                              TStatutEcriture::tseReleve, -1, 0));
  };
  for (q->First(); !q->Eof(); q->Next()) {
    Attente.SetPosition(Attente.Position() + 1);
    const TDateTime date = DateChampExport(q->FieldByName("KEL_LI_DATM"));
    int a = 0, m = 0, j = 0;
    DecodeDate(date, a, m, j);
    // A journal in another currency takes that currency's rate of the line's day; without one the amounts would
    // be converted by nothing, so the statement is refused whole.
    double taux = 1;
    if (sJnlDevise != "E" && MultiDevise()) {
      taux = TauxParite(sJnlDevise, false, date);
      if (taux <= 0)
        throw EGestion(Format("Aucun taux de parité de la monnaie %s au %s : le relevé n'est pas transféré !", sJnlDevise, DateToStr(date)));
    }
    std::string compte = Trim(TexteChampExport(q->FieldByName("KEL_LI_CPT")));
    // Applies the replacement account that Verifier announced for lines without one.
    if (compte.empty()) compte = Trim(CptAtt);
    const std::string regl = Trim(TexteChampExport(q->FieldByName("KEL_LI_REGL")));
    e.Regl = regl.empty() ? 'R' : regl[0];
    e.Note = TexteChampExport(q->FieldByName("KEL_LI_NOTE"));
    const std::string nature = Trim(TexteChampExport(q->FieldByName("KEL_LI_NATM")));
    const int32_t lot = q->FieldByName("KEL_LI_LOT").IsNull() ? 0 : q->FieldByName("KEL_LI_LOT").AsInteger();
    const Currency deb = MontantChampExport(q->FieldByName("KEL_LI_DEBM")), cre = MontantChampExport(q->FieldByName("KEL_LI_CREM"));
    const std::string ged = TexteChampExport(q->FieldByName("KEL_LI_GED"));
    std::string nomDocument;
    // A name is needed only for a basket document, the one kind LienDocument deposits. The amount
    // it receives is debit minus credit.
    if (EstLienPaniere(ged))
      ConstruireNomDocument(sJnlCode, TexteChampExport(q->FieldByName("KEL_LI_PIEM")), "", compte, LibelleCompte(compte), date, deb - cre,
                            sJnlDevise, "", nomDocument);
    std::string lienLigne;
    if (TransfertContrepartie == tcJour) {
      if (date != e.DerniereDate) {
        // The old entry is closed before the new one is opened, and before the state below is
        // overwritten: the counterpart still needs the date and label of the previous line.
        GenererContrepartie(e, "");
        demarrer(a, m, "");
      }
    } else {
      // A series lasts until a line of another nature falls on another day. Started on 05/03 by
      // lot 4, it takes in lot 5 of the same day; a line of lot 6 on 06/03 that is not Saisie ends
      // it and opens a new entry.
      if (e.SerieS && nature != NatureLigne::Saisie && DateToStr(date) != e.DateSerieS) e.SerieS = false;
      if (!e.SerieS && lot != e.DernierLot) {
        e.DernierLot = lot;
        GenererContrepartie(e, e.Piece);
        // By lot, the document belongs to the whole entry and its link goes on the header. By day,
        // an entry mixes several operations, so each line carries its own link further down.
        demarrer(a, m, FormatExp == feCSV ? std::string() : LienDocument(e, ged, date, nomDocument));
        if (nature == NatureLigne::Saisie) {
          e.SerieS = true;
          e.DateSerieS = DateToStr(date);
        }
      }
    }
    e.Ouverte = true;
    e.Taux = taux;
    e.DerniereDate = date;
    e.Jour = j;
    e.Mois = m;
    e.Annee = a;
    e.Piece = TexteChampExport(q->FieldByName("KEL_LI_PIEM"));
    e.Libelle = TexteChampExport(q->FieldByName("KEL_LI_LIBM"));
    // Added up after any break, so the amount counts in the entry that the line belongs to.
    e.Recettes += cre;
    e.Depenses += deb;
    if (FormatExp == feCSV) {
      const std::string debut = sJnlCode + ";" + DateToStr(date) + ";" + compte + ";" + e.Piece + ";" + e.Libelle + ";";
      // The rows of a lot journal have one more column, the payment letter as stored, between the
      // label and the amounts. The letter after the amounts is the one that falls back to R.
      if (TransfertContrepartie == tcLot)
        EcrireCSV(debut + regl + ";" + MontantCSV(deb) + ";" + MontantCSV(cre) + ";" + std::string(1, e.Regl) + ";" + e.Note);
      else
        EcrireCSV(debut + MontantCSV(deb) + ";" + MontantCSV(cre) + ";" + std::string(1, e.Regl) + ";" + e.Note);
    } else {
      if (TransfertContrepartie == tcJour) lienLigne = LienDocument(e, ged, date, nomDocument);
      VerifierEcriture(GenererEcr->_AjouterLigne(static_cast<uint8_t>(j), e.Piece, "", e.Libelle, deb, cre, compte, "", taux, 0, e.Regl,
                                                 Currency(), " ", lienLigne, e.Note, false, Currency(), "", ""));
      // Lettering needs codes the lines receive only once stored, so the line is queued here with
      // what LettrerEcriture will look for.
      if (FormatExp == feEcriture && AppliquerLettrage && CompteLettrable(compte)) {
        TLigneALettrer a;
        a.Compte = compte;
        a.Piece = e.Piece;
        a.Date = date;
        a.Debit = deb;
        a.Credit = cre;
        // The entry line that the allocation matched with this operation, 0 for none.
        a.LeCodeVentile = q->FieldByName("LE_CODE").IsNull() ? 0 : q->FieldByName("LE_CODE").AsInteger();
        a.Rang = FRang;
        FALettrer.push_back(a);
      }
      if (FormatExp == feEcriture && sJnlDevise == "E") RepartirTVALigne(e, compte);
      // Counts each line handed to the generator, letterable or not; otherwise the ranks would no
      // longer match the stored lines.
      ++FRang;
    }
  }
  // Breaks are noticed only when the next line is read, so the last entry has to be closed here.
  GenererContrepartie(e, TransfertContrepartie == tcJour ? std::string() : e.Piece);
  // Inside the statement's write block: the references change only with the entries that carry the documents.
  for (const std::string& sql : e.MisesAJourGed) KELBdd::ExecuterSQL("DB_D_COMPTA", sql);
}

bool TExportKELBanque::Executer() {
  // Read before the checks, since Verifier uses it to refuse basket documents that have no filing
  // node.
  ArboGEDCSAI = ArbogedIdPlanClassement("CSAI");
  if (!Verifier()) return false;
  // The interchange file grows as entries are validated, so an old file has to go first. A silent
  // run replaces it without asking.
  if (FormatExp != feEcriture && std::filesystem::exists(Fichier)) {
    if (!Silencieux && AfficherMessage("le fichier existe déjà !\r\nVoulez-vous l'écraser ?", mtConfirmation, mbYesNo) != mrYes)
      return false;
    std::filesystem::remove(Fichier);
  }
  Attente.SetTexte("Initialisation...");
  Attente.SetPosition(0);
  Attente.SetValeurMax(0);
  // The generator lives only as long as this call, while GenererEcr is a plain pointer to it that
  // the other methods use. Each way out after its creation has to clear that pointer.
  std::unique_ptr<TGenererEcriture> generateur;
  if (FormatExp != feCSV) {
    generateur = std::make_unique<TGenererEcriture>();
    generateur->SetMAJBalance(false);
    generateur->SetControles(false);
    if (FormatExp == feIN) {
      generateur->FichierIN = Fichier;
    } else {
      CreerTableTVARepart();
      // Posted entries: a line's missing account is created, an analytic line gets its split typed.
      generateur->AfficherSaisieAna = true;
      generateur->CreerCompte = true;
    }
    GenererEcr = generateur.get();
  }
  FSortieCSV.clear();
  for (size_t i = 0; i < ListeRB.size(); ++i) {
    const int32_t code = ListeRB[i];
    if (std::find(FListeRBAnnul.begin(), FListeRBAnnul.end(), code) != FListeRBAnnul.end()) continue;
    {
      auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_JNL, KEL_CPT FROM KEL_BANQUE WHERE KEL_CODE = :CODE", false);
      q->ParamByName("CODE").SetAsInteger(code);
      q->Open();
      q->First();
      sJnlCode = q->Eof() ? std::string() : Trim(TexteChampExport(q->FieldByName("KEL_JNL")));
      sCptCodeBq = q->Eof() ? std::string() : Trim(TexteChampExport(q->FieldByName("KEL_CPT")));
    }
    {
      auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_TYPE, JNL_MON FROM JOURNAL WHERE JNL_CODE = :JNL", false);
      j->ParamByName("JNL").SetAsString(sJnlCode);
      j->Open();
      j->First();
      sJnlDevise = "E";
      if (!j->Eof()) {
        // A journal of type P gets one counterpart per lot, any other type one per day. The choice
        // is made anew for each statement, because each has its own journal.
        TransfertContrepartie = Trim(TexteChampExport(j->FieldByName("JNL_TYPE"))) == "P" ? tcLot : tcJour;
        const std::string monnaie = Trim(TexteChampExport(j->FieldByName("JNL_MON")));
        // A currency other than E counts only in a multi-currency dossier; TransfererReleve then
        // asks for a rate for each line.
        if (MultiDevise() && !monnaie.empty() && monnaie != "E") sJnlDevise = monnaie;
      }
    }
    sCptCodeBq = CompleterZerosCompte(sCptCodeBq);
    const int32_t cleLignes = i < ListeRBReplica.size() ? ListeRBReplica[i] : code;
    // The statement's entries are kept together or not at all, and only kept entries mark it transferred.
    const size_t tailleCSV = FSortieCSV.size();
    // The interchange file gets each entry as it is validated: a statement that fails is cut from it as well.
    std::error_code erreurTaille;
    const bool fichierINExistait = FormatExp == feIN && std::filesystem::exists(Fichier, erreurTaille);
    const std::uintmax_t tailleIN = fichierINExistait ? std::filesystem::file_size(Fichier, erreurTaille) : 0;
    // A size that cannot be read leaves the file as the failure left it, rather than lose what came before.
    const bool tailleINConnue = !erreurTaille;
    try {
      // The transaction covers all the entries of the statement. An exception leaves the block
      // before Valider is reached.
      TTransactionEcriture releve(BaseBanque("DB_D_COMPTA"));
      TransfererReleve(cleLignes);
      releve.Valider();
    } catch (...) {
      if (FormatExp == feIN && tailleINConnue) {
        std::error_code erreur;
        // With nothing in the file before this statement, it is removed rather than left empty.
        // Otherwise it is cut back to its former size: 4096 bytes before and 4700 at the failure
        // give 4096 again.
        if (!fichierINExistait || tailleIN == 0)
          std::filesystem::remove(Fichier, erreur);
        else
          std::filesystem::resize_file(Fichier, tailleIN, erreur);
      }
      FSortieCSV.resize(tailleCSV);
      // The earlier statements are already marked as transferred and would not be offered again,
      // so their rows are written out before the exception goes on.
      if (!FSortieCSV.empty() && FormatExp == feCSV) {
        std::ofstream f(Fichier, std::ios::binary);
        f << FSortieCSV;
      }
      GenererEcr = nullptr;
      // Stops the whole run: the statements after this one are not tried, while those before it
      // stay transferred.
      throw;
    }
    int a = 0, m = 0, jj = 0;
    DecodeDate(std::floor(Now()), a, m, jj);
    // Runs only after the entries are validated. It stamps the statement with today's date and
    // empties its memo, so from then on the operations are no longer available from KEL_CONTENU.
    const std::string marque = Format("UPDATE KEL_BANQUE SET KEL_TRANSFERT = DATESERIAL(%d,%d,%d), KEL_CONTENU = \"\" WHERE KEL_CODE = ", a, m, jj);
    KELBdd::ExecuterSQL("DB_C_COMPTA", marque + std::to_string(code));
    // The replica, where there is one, gets the same mark, so that both copies of the statement
    // show as transferred.
    if (i < ListeRBReplica.size() && ListeRBReplica[i] > 0)
      ExecuterSQLCommunsEtOrigine("DB_C_COMPTA", marque + std::to_string(ListeRBReplica[i]), true);
  }
  if (FormatExp == feCSV) {
    std::ofstream f(Fichier, std::ios::binary);
    f << FSortieCSV;
    // The stream reports a failed opening or write only through its state, hence the test after
    // writing. By then the statements are already marked.
    if (!f) throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", Fichier));
  }
  GenererEcr = nullptr;
  generateur.reset();
  if (!Silencieux) AfficherMessage("Transfert terminé !", mtInformation, mbOKSeul);
  // Runs once after all the statements, the generator having been set not to update the balance
  // entry by entry. The service is optional.
  if (const TServicesCompta s = ServicesComptaEnCours(); s.CreerBalance) s.CreerBalance();
  return true;
}

}  // namespace kel
