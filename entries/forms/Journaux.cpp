// The journals of the open dossier (see the header).
#include "entries/forms/Journaux.h"

#include <array>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "accounting/SaisieCompte.h"
#include "entries/forms/ParamSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

// Only the first character counts, and case matters: "Non" and "N" read alike, "n" is not
// recognised by the functions below.
std::string Lettre(const std::string& Valeur) { return Valeur.empty() ? std::string() : Valeur.substr(0, 1); }

// "C" "Cabinet", "N" "Non", "O" "Oui", else empty.
std::string TexteCNO(const std::string& Valeur) {
  const std::string l = Lettre(Valeur);
  return l == "C" ? "Cabinet" : l == "N" ? "Non" : l == "O" ? "Oui" : std::string();
}
std::string TexteOuiNon(bool Valeur) { return Valeur ? "Oui" : "Non"; }
// "N" "Non", "O" "Oui", else empty.
std::string TexteNO(const std::string& Valeur) {
  const std::string l = Lettre(Valeur);
  return l == "N" ? "Non" : l == "O" ? "Oui" : std::string();
}
// The heading options: "C" "Cabinet" (dossier only), "N" "Non", "O" "C. et F.", "T" "Tous", else Sinon.
std::string TexteDuplication(const std::string& Valeur, bool Dossier) {
  const std::string l = Lettre(Valeur);
  if (Dossier && l == "C") return "Cabinet";
  // An empty or unknown letter reads "Non" for the dossier but stays blank for the cabinet. "C" is
  // blank there too, as it refers to the cabinet level itself.
  return l == "N" ? "Non" : l == "O" ? "C. et F." : l == "T" ? "Tous" : Dossier ? "Non" : std::string();
}

bool ExisteDans(const std::string& Base, const std::string& Requete) { return KELBdd::CompterNbEnregRequete(Base, Requete) > 0; }
bool ExisteDans(TKELDataBase& Base, const std::string& Requete) { return KELBdd::CompterNbEnregRequete(Base, Requete) > 0; }

}  // namespace

// The position in the array is the stored JNL_NATURE, so the order must not change: the functions
// below test 3 for treasury and 5 for the situation journal by number.
std::string LibelleNatureJournal(int32_t Nature) {
  static const std::array<const char*, 6> libelles{"à Nouveau",   "Achat",
                                                   "Vente",       "Trésorerie",
                                                   "Opérations diverses", "Op. diverses (Situ/Inv)"};
  // The range is tested first because operator[] on std::array does no check; an unknown nature
  // gives an empty label.
  return Nature >= 0 && Nature < 6 ? libelles[Nature] : std::string();
}

std::string TypeNatureJournal(int32_t Nature) {
  static const std::array<const char*, 6> types{"Report à nouveau", "Achat", "Vente", "Trésorerie", "OD", "OD de situation"};
  return Nature >= 0 && Nature < 6 ? types[Nature] : std::string();
}

// Month 0 means that nothing has been keyed yet. Month 3 of 2024 gives "03/2024".
std::string DerniereSaisieJournal(int32_t Mois, int32_t Annee) {
  return Mois == 0 ? std::string() : Format("%.2d/%.4d", Mois, Annee);
}

// Journal "VT" last keyed in month 3 of 2024 gives "VT (03/2024)"; with month 0 the code stands
// alone.
std::string TitreJournal(const std::string& Code, int32_t Mois, int32_t Annee) {
  return Mois == 0 ? Code : Format("%s (%.2d/%d)", Code, Mois, Annee);
}

// Each option is a pair, the dossier's text first and the cabinet's second. Raises EGestion when
// the current cabinet has no row, since no second value could then be read.
TNiveauxJournal NiveauxParametresJournal() {
  TMemTable& cabinet = TableContexte(TablesDossier().CABINET_PARAMETRE);
  // Locate also places the table on the current cabinet's row, and each CAB_ column read below
  // depends on that position.
  if (cabinet.IsEmpty() || !cabinet.Locate("CAB_CODE", {Variant(CodeCabinetEnCours())}, {}))
    throw EGestion("Le cabinet n'est pas présent dans la table !");
  const auto cab = [&cabinet](const char* Colonne) { return cabinet.FieldByName(Colonne).AsString(); };
  TNiveauxJournal n;
  n.Echeances = {TexteCNO(TexteParametreDossier("PAR_ECH")), TexteOuiNon(cabinet.FieldByName("CAB_ECH").AsBoolean())};
  n.NumFacture = {TexteCNO(TexteParametreDossier("PAR_NUM_FACT")),
                  TexteOuiNon(cabinet.FieldByName("CAB_NUM_FACT").AsBoolean())};
  // These three options have no cabinet level, so their second text is left empty.
  n.Quantites = {TexteOuiNon(GestionQuantitesActive()), ""};
  n.RechercheCompte = {TexteOuiNon(RechercheAutomatiqueCompte()), ""};
  n.TVA = {TexteOuiNon(BooleenParametreDossier("PAR_GESTION_TVA")), ""};
  n.RazLibelle = {TexteCNO(TexteParametreDossier("PAR_RAZ_LIB")), TexteNO(cab("CAB_RAZ_LIB"))};
  n.RazCompte = {TexteCNO(TexteParametreDossier("PAR_RAZ_NUM_CPT")), TexteNO(cab("CAB_RAZ_NUM_CPT"))};
  n.DupIntitule = {TexteDuplication(TexteParametreDossier("PAR_DUP_INT"), true),
                   TexteDuplication(cab("CAB_DUP_INT"), false)};
  n.AutoDupLibelle = {TexteDuplication(TexteParametreDossier("PAR_AUTO_DUP_LIB"), true),
                      TexteDuplication(cab("CAB_AUTO_DUP_LIB"), false)};
  return n;
}

// The comparison is on the trimmed text, so the default columns written in another order count as
// a setting of the journal. An empty list and the default list both read as the cabinet level.
TEtatColonnesJournal EtatColonnesJournal(const std::string& ParSaisie) {
  const std::string liste = Trim(ParSaisie);
  if (!liste.empty() && liste != ColonnesSaisieParDefaut) return {"Paramétré", "sur le journal", "en cours", true};
  return {"Paramétré", "niveau cabinet", "", false};
}

// "0" and "01" are accepted, as is an empty account; "00" and "0012" are refused.
bool CompteFrequent0Valide(const std::string& Compte) { return !Compte.starts_with("00"); }

void FourchetteCompteJournal(int32_t Numero, int32_t Nature, int32_t LongueurCompte, std::string& Debut, std::string& Fin) {
  if (Numero == 0 && Nature == 3) {
    // The nines fill the upper bound to the account length: with a length of 8, six nines give
    // "53999999". A length of 2 or less leaves no room to fill, so eleven nines are used, which
    // makes a bound of 13 characters.
    const int32_t neufs = LongueurCompte > 2 ? LongueurCompte - 2 : 11;
    Debut = "51";
    Fin = "53" + std::string(static_cast<size_t>(neufs), '9');
    return;
  }
  // The wide range for the other cases: in text order it runs from codes starting with 1 up to
  // those starting with F.
  Debut = "1";
  Fin = "F" + std::string(12, 'z');
}

// Adjusts the row's fields before it is stored and answers false only when the user backs out of
// the first question. That question comes before the first change, so a cancelled validation
// leaves the row as it was. The later steps can change fields but do not stop the validation.
bool PreparerValidationJournal(TMemTable& Journal, bool NouvelleLigne) {
  const std::string code = Journal.FieldByName("JNL_CODE").AsString();
  int32_t nature = Journal.FieldByName("JNL_NATURE").AsInteger();
  // Concerns the opening, miscellaneous and situation natures keyed in document mode ("P"); the
  // other natures keep their type without a question.
  if ((nature == 0 || nature == 4 || nature == 5) && Journal.FieldByName("JNL_TYPE").AsString() == "P") {
    const int reponse = KelMessageDlg::Afficher(
        Format("Le journal %s - %s est en mode pièce.\r\rFaut-il garder ce type de saisie sur un journal d' %s ?\r"
               "  - OUI : Continuer avec le type de saisie en mode pièce.\r  - NON : Changer le type de saisie en mode "
               "bordereau.\r  - Annuler : Revenir au paramétrage du journal.",
               code, Journal.FieldByName("JNL_LIB").AsString(), LibelleNatureJournal(nature)),
        mtConfirmation, mbYesNoCancel);
    // An answer other than yes or no counts as a cancel.
    if (reponse != mrYes && reponse != mrNo) return false;
    if (reponse == mrNo) Journal.FieldByName("JNL_TYPE").SetAsString("B");
  }
  const std::string revision = Trim(JournalRevision());
  // The revision journal must keep nature 5: another nature is put back after a warning, and the
  // validation goes on.
  if (!revision.empty() && revision == code && nature != 5) {
    KelMessageDlg::Afficher(
        Format("Le journal %s est le journal de révision. Il est impossible de changer sa nature !", code), mtWarning,
        mbOKSeul);
    Journal.FieldByName("JNL_NATURE").SetAsInteger(5);
    // The local copy has to follow the field, because the invoice test below reads it: a revision
    // journal set to purchases (1) goes back to 5 and does not get the invoice column.
    nature = 5;
  }
  if (NumerotationFactureActive() && (nature == 1 || nature == 2)) {
    std::string liste = Trim(Journal.FieldByName("JNL_PAR_SAISIE").AsString());
    // An empty list stands for the default columns. It is written out first so that the invoice
    // column joins those columns instead of an empty list.
    if (liste.empty()) liste = ColonnesSaisieParDefaut;
    InsererColonneFacture(liste);
    Journal.FieldByName("JNL_PAR_SAISIE").SetAsString(liste);
  }
  // Set at creation only: a later change to the journal by another kind of access does not alter
  // the mark.
  if (NouvelleLigne) Journal.FieldByName("JNL_IVOLTA").SetAsBoolean(DataModuleBDDCommun().ModeAccesClient());
  return true;
}

// Brings the web copy of the journal in line with this row, by an update when its code is found
// there and an insertion otherwise. Does nothing when the web dossier is not connected.
void CopierJournalWeb(const TMemTable& Journal) {
  if (!DossierWebConnecte(true)) return;
  TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
  const auto texte = [&Journal](const std::string& Colonne) { return Sql().Texte(Journal.FieldByName(Colonne).AsString()); };
  const auto entier = [&Journal](const std::string& Colonne) {
    return std::to_string(Journal.FieldByName(Colonne).AsInteger());
  };
  // Each value is already in its SQL form, text quoted through Texte and amounts through Monnaie,
  // because both statements below join the pairs as they stand. A column added here goes into the
  // update and the insertion alike.
  std::vector<std::pair<std::string, std::string>> valeurs = {
      {"JNL_LIB", texte("JNL_LIB")},
      {"JNL_NATURE", entier("JNL_NATURE")},
      {"JNL_TYPE", texte("JNL_TYPE")},
      {"JNL_TVA", KELValSQL::Monnaie(Currency::DepuisDouble(Journal.FieldByName("JNL_TVA").AsFloat()))},
      {"JNL_CPT_TVA", texte("JNL_CPT_TVA")},
      {"JNL_CONTR_AUTO", texte("JNL_CONTR_AUTO")},
      {"JNL_MON", texte("JNL_MON")}};
  for (int i = 0; i < 5; ++i) valeurs.push_back({Format("JNL_RI%d", i), texte(Format("JNL_RI%d", i))});
  for (int i = 0; i < 10; ++i) valeurs.push_back({Format("JNL_CF%d", i), texte(Format("JNL_CF%d", i))});
  for (const char* c : {"JNL_QTE", "JNL_RECH_CPT", "JNL_GESTION_TVA", "JNL_RAZ_LIB", "JNL_RAZ_NUM_CPT", "JNL_DUP_INT",
                        "JNL_ECH", "JNL_LIB_CONTR"})
    valeurs.push_back({c, texte(c)});
  valeurs.push_back({"ARBOGED_ID", entier("ARBOGED_ID")});
  valeurs.push_back({"ARBOGED_CH", texte("ARBOGED_CH")});
  const std::string code = texte("JNL_CODE");
  // The match is on the code alone, and the update does not write JNL_CODE.
  if (KELBdd::CompterNbEnregRequete(web, "SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = " + code) > 0) {
    std::string ensemble;
    for (const auto& [colonne, valeur] : valeurs) ensemble += (ensemble.empty() ? "" : ", ") + colonne + " = " + valeur;
    KELBdd::ExecuterSQL(web, "UPDATE JOURNAL SET " + ensemble + " WHERE JNL_CODE = " + code);
    return;
  }
  std::string colonnes = "JNL_CODE", liste = code;
  for (const auto& [colonne, valeur] : valeurs) {
    colonnes += ", " + colonne;
    liste += ", " + valeur;
  }
  // These columns are written at insertion only, so an update leaves the web copy's own last
  // period and document number alone. Month 0 is the value that DerniereSaisieJournal shows as
  // blank.
  colonnes += ", JNL_DER_MOIS, JNL_DER_ANNEE, JNL_DER_PIECE, JNL_IVOLTA";
  liste += ", 0, 0, " + texte("JNL_DER_PIECE") + ", 0";
  KELBdd::ExecuterSQL(web, "INSERT INTO JOURNAL (" + colonnes + ") VALUES (" + liste + ")");
}

// A true answer blocks the deletion outright in SupprimerJournal, whereas the prior-exercise
// entries tested below can be moved to another journal.
bool JournalAEcritures(const std::string& Code) {
  return ExisteDans("DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = " + Sql().Texte(Code));
}

bool JournalAEcrituresAnterieures(const std::string& Code) {
  return ExisteDans("DB_D_COMPTA", "SELECT HE_CODE FROM HISTO_ECRITURE WHERE JNL_CODE = " + Sql().Texte(Code));
}

// The journals that may take over the prior-exercise entries: those of the same nature or of
// nature 4 (miscellaneous), never the journal itself. For a sales journal (2), the other sales
// journals and the miscellaneous ones are offered.
std::vector<TJournalCandidat> JournauxDeTransfert(const std::string& Code, int32_t Nature) {
  std::vector<TJournalCandidat> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE (JNL_NATURE = %d OR JNL_NATURE = 4) AND JNL_CODE "
                            "<> %s ORDER BY JNL_CODE",
                            Nature, Sql().Texte(Code)));
  for (; !q->Eof(); q->Next()) r.push_back({q->FieldByName("JNL_CODE").AsString(), q->FieldByName("JNL_LIB").AsString()});
  return r;
}

// The checks run from refusal to choice: connected users, entries of the exercise, then a target
// for the prior-exercise entries. Nothing is written before they all pass. The transfer and the
// confirmation share one level of the store, and the web copy and the bank records follow once it
// is validated. False means that the deletion was refused or given up.
bool SupprimerJournal(TKELTable& Table, const std::string& Code,
                      const std::function<std::string(const std::vector<TJournalCandidat>& Candidats)>& ChoisirTransfert,
                      const std::function<bool()>& Confirmer) {
  // A true answer here stops the deletion.
  if (TConnexionDossier::VerifierUtilisateursConnectes(true, true, CodeCabinetEnCours(), CodeDossierEnCours(), false,
                                                       false))
    return false;
  if (JournalAEcritures(Code)) {
    KelMessageDlg::Afficher("Il est impossible de supprimer ce journal car il contient des écritures !", mtWarning,
                            mbOKSeul);
    return false;
  }
  // Stays empty when there are no prior-exercise entries, and the transfer below is then skipped.
  std::string cible;
  if (JournalAEcrituresAnterieures(Code)) {
    const std::vector<TJournalCandidat> candidats = JournauxDeTransfert(Code, Table.FieldByName("JNL_NATURE").AsInteger());
    if (candidats.empty()) {
      // Nothing could take them: the journal stays, so that no prior-exercise entry is left without one.
      KelMessageDlg::Afficher("Aucun journal ne peut recevoir les écritures des exercices antérieurs : le journal ne "
                              "peut pas être supprimé !",
                              mtWarning, mbOKSeul);
      return false;
    }
    cible = ChoisirTransfert(candidats);
    // An empty choice means that the user gave up.
    if (cible.empty()) return false;
  }
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // Worked out before the level, because PAR_REV_JNL is emptied inside it and the answer is needed
  // again afterwards.
  const bool revision = Trim(JournalRevision()) == Code;
  {
    TTransactionEcriture niveau(compta.DatabaseD_COMPTA());
    if (!cible.empty())
      KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE HISTO_ECRITURE SET JNL_CODE = " + Sql().Texte(cible) +
                                             " WHERE JNL_CODE = " + Sql().Texte(Code));
    // Asked after the transfer and inside the level: on a refusal, leaving without Valider undoes
    // the move of the prior-exercise entries.
    if (!Confirmer()) return false;
    // Without this, the dossier's revision journal would still name a deleted journal.
    if (revision) KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE_COMPTA SET PAR_REV_JNL = ''");
    niveau.Valider();
  }
  // The statement above went past the open table, which must be read again to show the emptied
  // value. This waits for the level to be validated, and a closed table needs nothing.
  if (revision && compta.TablePARAMETRE()->Active()) KELBdd::RafraichirTables({compta.TablePARAMETRE()});
  if (DossierWebConnecte(true)) {
    TKELDataBase& web = compta.MySQLDataBaseDB_D_COMPTA();
    const std::string code = Sql().Texte(Code);
    // The web copy can hold entries of its own, so its journal is deleted only when neither its
    // current nor its prior-exercise entries use the code.
    if (!ExisteDans(web, "SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = " + code) &&
        !ExisteDans(web, "SELECT HE_CODE FROM HISTO_ECRITURE WHERE JNL_CODE = " + code))
      KELBdd::ExecuterSQL(web, "DELETE FROM JOURNAL WHERE JNL_CODE = " + code);
  }
  // BANQUE lies in the common base and carries a cabinet and a dossier code. All three conditions
  // are needed, or the banks of another dossier using the same journal code would lose their link.
  KELBdd::ExecuterSQL("DB_C_COMMUN",
                      "UPDATE BANQUE SET JNL_CODE = '' WHERE CAB_CODE = " + Sql().Texte(CodeCabinetEnCours()) +
                          " AND DOS_CODE = " + Sql().Texte(CodeDossierEnCours()) + " AND JNL_CODE = " + Sql().Texte(Code));
  return true;
}

}  // namespace kel
