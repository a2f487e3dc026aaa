// The update steps of the commons' security (see EtapesSecurite.h).
#include "data/migration/EtapesSecurite.h"

#include <utility>

#include "data/KELBdd.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// The filing masks, in the order they are written; double blanks are part of the masks.
const std::pair<const char*, const char*> MasquesClassement[] = {
    {"CBGT", "Budget [SEC_FOURCHETTE] et du [DATE_DEB] au [DATE_FIN]"},
    {"CCOL", "Liste des comptes collectifs"},
    {"CEB1", "Balances [TITRE] du [DATE_DEB] au [DATE_FIN]"},
    {"CEB2", "Balances par code regroupement du [DATE_DEB] au [DATE_FIN] Regroupement [REG_FOURCHETTE]"},
    {"CEB3", "Balances comparatives du [DATE_DEB] au [DATE_FIN]"},
    {"CEBA", "Balances âgées du [DATE_DEB] au  [DATE_FIN]"},
    {"CECH", "Echéancier des comptes [CPT_FOURCHETTE] du [DATE_DEB] au [DATE_FIN]"},
    {"CECT", "Contrôle des comptes"},
    {"CEGL", "Grands livres du [DATE_DEB] au  [DATE_FIN]"},
    {"CENT", "[TITRE] du [DATE_DEB] au [DATE_FIN]"},
    {"CEPJ", "Edition provisoire des journaux du [DATE_DEB] au [DATE_FIN]"},
    {"CEPR", "Plan de référence"},
    {"CERE", "Relances des comptes [CPT_FOURCHETTE] du [DATE_DEB] au [DATE_FIN]"},
    {"CERJ", "Récapitulation des journaux du [DATE_DEB] au [DATE_FIN]"},
    {"CESD", "Suivi des dossiers [DOS_FOURCHETTE]"},
    {"COG1", "Chiffres clés de l'entreprise du [DATE_DEB] au [DATE_FIN]"},
    {"COG2", "Soldes intermédiaires de gestion du [DATE_DEB] au [DATE_FIN]"},
    {"COG3", "CA quotidien au [DATE_DEB]"},
    {"CRAN", "Report à nouveau au [DATE_FEX_N]"},
    {"CRBQ", "Rapprochement de banque au [DATE_DEB] journal [JNL_DEB]"},
    {"CTDC", "Tirage définitif de la comptabilité du [DATE_DEB] au [DATE_FIN]"},
    {"CTIE", "Suivi des tiers [CPT_FOURCHETTE]"},
    {"ICES", "Cessions au [DATE_ARRETE]"},
    {"IDOT", "Dotations au [DATE_ARRETE]"},
    {"IEBN", "Etat BNC 2035A du [DATE_DEX_N] au [DATE_FEX_N]"},
    {"IECE", "Etat des cessions du [DATE_DEX_N] au [DATE_FEX_N]"},
    {"ILCE", "Liste des cessions du [DATE_DEX_N] au [DATE_FEX_N]"},
    {"ILIM", "Liste des immobilisations du [DATE_DEX_N] au [DATE_FEX_N]"},
    {"ILTP", "Liste des bases TP du [DATE_DEX_N] au [DATE_FEX_N]"},
    {"IRCA", "Rapprochement compta/amortissement du [DATE_DEX_N] au [DATE_FEX_N]"},
    {"IRCI", "Rapprochement compta/ immobilisation du [DATE_DEX_N] au [DATE_FEX_N]"},
    {"RAMA", "Analyse des marges [SITUATION]"},
    {"RCAP", "Charges à payer  [SITUATION]"},
    {"RCBC", "Complément de banque à contrepasser [SITUATION]"},
    {"RCCA", "Charges constatées d'avances [SITUATION]"},
    {"RCCS", "Contrôle des charges sociales [SITUATION]"},
    {"RCDO", "Créances douteuses [SITUATION]"},
    {"RCHM", "Charges mixtes [SITUATION]"},
    {"RCHP", "Charges périodiques [SITUATION]"},
    {"RCRB", "Crédits bails [SITUATION]"},
    {"RCSS", "Contribution sociale de solidarité [SITUATION]"},
    {"RCTC", "Contrôle de caisse [SITUATION]"},
    {"RCTH", "[TITRE] du [DATE_DEX_N] au [DATE_FEX_N]"},
    {"RDA2", "DAS2 au [DATE_FEX_N]"},
    {"RECB", "Guide de révision Références bibliographiques (Base VR)"},
    {"RECD", "Guide de révision Synthèse dossier  (Base VR)"},
    {"RECF", "Guide de révision Lettres affirmation (Base VR)"},
    {"RECQ", "Guide de révision Questions (Base VR)"},
    {"RECV", "Guide de révision. Lettres avis et conseil (Base VR)"},
    {"RECY", "Guide de révision  Conclusions cycle (Base VR)"},
    {"REDA", "Dossier annuel [SITUATION]"},
    {"REGU", "Guide de révision [SITUATION]"},
    {"REMP", "Emprunts [SITUATION]"},
    {"REPB", "Guide de révision Références bibliographiques (Base perso)"},
    {"REPD", "Guide de révision  Synthèse dossier  (Base perso)"},
    {"REPF", "Guide de révision Lettres affirmation (Base perso)"},
    {"REPQ", "Guide de révision Questions (Base perso)"},
    {"REPV", "Guide de révision Lettres avis et conseil (Base perso)"},
    {"REPY", "Guide de révision Conclusions cycle (Base perso)"},
    {"RERT", "Guide de révision Lettres format RTF"},
    {"RFAE", "Facture et avoirs à établir [SITUATION]"},
    {"RFAR", "Facture et avoirs à recevoir [SITUATION]"},
    {"RFCP", "Formation continue [SITUATION]"},
    {"RFRF", "Frais financiers [SITUATION]"},
    {"RGCP", "Gestion des congés payés [SITUATION]"},
    {"RGIS", "Gestion de l'impôt société [SITUATION]"},
    {"RGRC", "Gestion des repos compensateurs [SITUATION]"},
    {"RICC", "Intérêts des comptes courants [SITUATION]"},
    {"RKSO", "Capital social [SITUATION]"},
    {"RLOF", "Locations financières [SITUATION]"},
    {"RPAR", "Produits à recevoir [SITUATION]"},
    {"RPCA", "Produits constatés d'avance [SITUATION]"},
    {"RPEC", "Participation à l'effort de construction [SITUATION]"},
    {"RPRP", "Produits périodiques [SITUATION]"},
    {"RRAP", "Rémunérations payées [SITUATION]"},
    {"RRDA", "Rapprochement DSN [SITUATION]"},
    {"RRTT", "Gestion des provisions RTT [SITUATION]"},
    {"RSDC", "Sommes dues par et aux clients [SITUATION]"},
    {"RSDF", "Sommes dues par et aux fournisseurs [SITUATION]"},
    {"RSTK", "Gestion des stocks [SITUATION]"},
    {"RTEC", "Travaux en cours [SITUATION]"},
    {"RTVA", "Gestion de la TVA [SITUATION]"},
    {"RTVT", "TVTS [SITUATION]"},
    {"RTXA", "Taxe d'apprentissage [SITUATION]"},
    {"RTXF", "Taxe foncière [SITUATION]"},
    {"RTXP", "CET [SITUATION]"},
    {"RVMP", "Valeurs mobilières de placements [SITUATION]"},
    {"PACT", "Accident du travail [ETAB_DEB] [SAL_DEB]"},
    {"PCDT", "Contrat de travail [ETAB_DEB] [SAL_DEB]"},
    {"PCNL", "CNIL [CODE_DOSSIER] [MILLESIME]"},
    {"PCTR", "Certificat de travail [ETAB_DEB] [SAL_DEB]"},
    {"PDIF", "DIF au [DATE_DEB]"},
    {"PDLF", "DUCS [PER_DEB]"},
    {"PDUE", "Saisie et édition de la DUE [ETAB_DEB] [SAL_DEB]"},
    {"PEAA", "Attestation ASSEDIC [ETAB_DEB] [SAL_DEB]"},
    {"PEAM", "Attestation maladie [ETAB_DEB] [SAL_DEB]"},
    {"PEBU", "Bulletins de salaire [PER_DEB]"},
    {"PECC", "Conventions collectives [CONV_DEB] [CONV_FIN]"},
    {"PECG", "Tableau des charges [ETAB_FOURCHETTE] du [DATE_DEB] au [DATE_FIN]"},
    {"PECH", "Edition des chèques"},
    {"PEDC", "Etats des contrôles de [DOS_FOURCHETTE]"},
    {"PEDV", "Liste des variables"},
    {"PEEP", "Etat des paiements"},
    {"PEET", "Etats paramétrés"},
    {"PEFF", "Effectifs de l'année [ETAB_DEB] [ETAB_FIN]"},
    {"PEGS", "Etat de gestion des salariés"},
    {"PEJS", "Journal des salaires du [DATE_DEB] au [DATE_FIN]"},
    {"PEMO", "Coût moyen de la main d'oeuvre du [DATE_DEB] au [DATE_FIN]"},
    {"PETX", "Taxe sur les salaires du [DATE_DEB] au [DATE_FIN]"},
    {"PFFI", "Fiche Fiscale pour la période du [Date_DEB] au [DATE_FIN])"},
    {"PFID", "Fiche individuelle du [DATE_DEB] au [DATE_FIN]"},
    {"PISP", "[TITRE] du salarié N° [SAL_DEB]"},
    {"PLES", "Liste des entrées-sorties du [DATE_DEB] au [DATE_FIN]"},
    {"PLFS", "Liste signalétiques salariés du [DATE_DEB] au [DATE_FIN]"},
    {"PLPA", "[TITRE] du [DATE_DEB] au [DATE_FIN]"},
    {"PLRU", "Liste des rubriques de paie"},
    {"PLSA", "Salariés par ordre alphabétique du [DATE_DEB] à [DATE_FIN]"},
    {"PLSC", "Liste des salariés par code"},
    {"PLTD", "TDS du [DATE_DEB] au [DATE_FIN]"},
    {"PMMO", "Mouvement de main d'oeuvre au [DATE_DEB]"},
    {"PMSA", "MSA du [DATE_DEB] au [DATE_FIN]"},
    {"PPRU", "Fichier prud'hommes"},
    {"PRAP", "Rémunérations payées"},
    {"PSTC", "Solde de tout compte [SAL_NOM] [SAL_PRENOM]"},
    {"PTRC", "Journal de transfert du [DATE_DEB] au [DATE_FIN]"},
};

// The number of collaborators of a code in the runner's database.
size_t NombreCollaborateurs(TBaseDAO& Base, const std::string& Code) {
  // The code goes in as a quoted literal and the rows returned are counted, so 0 means that nobody
  // has it. TMajSecuCol10 asks after its primary key on COL_CODE is back, which leaves 0 or 1 as
  // possible answers.
  return Base.OpenRecordset(Format("SELECT COL_CODE FROM COLLABORATEUR WHERE COL_CODE = %s", EntreGuillemetsDoubles(Code)))
      .Lignes.size();
}

}  // namespace

// The alias is set before InitBDD connects the object. The caller owns the result and must keep it
// for as long as the queries and tables made on it; if InitBDD raises, the unique_ptr frees the
// half-made object.
std::unique_ptr<TKELDataBase> ConnecterFichierCommun(const std::string& Alias, const std::string& Fichier) {
  auto base = std::make_unique<TKELDataBase>();
  base->SetDatabaseName(Alias);
  InitBDD(base.get(), ParametrageCommun().RepCommun + "/" + Fichier, false);
  return base;
}

// ---- TMajSecuCol10 ------------------------------------------------------------------------------------------

void TMajSecuCol10::Executer() {
  // The test comes before the copy and the structure calls, so a server base is left without even
  // a safety copy. From here on the order is fixed: relations, indexes, renamed columns, new
  // columns, data, indexes again, relations again.
  if (DataBaseMAJ_SQL != nullptr) return;
  // The name depends on Param alone, so a later run on the same base looks for its copy under the
  // same name.
  const std::string copie = KELFichier::ExtraireNomSansExtension(Param) + ".savscript";
  try {
    // The copy must be made before the first change, since the catch block has nothing else to go
    // back to.
    CopierAvantMiseAJour(copie);
    CompacterBase();

    // Relations go first because Jet refuses to drop an index that a relation still uses.
    SupprimerRelations("SECURITE", "DOSSIER_COLLABORATEUR_SECURITE");
    SupprimerRelations("SECURITE", "SECURITE_FONCTION");
    SupprimerRelations("COLLABORATEUR", "DOSSIER_COLLABORATEUR_SECURITE");

    // The indexes must be gone before the columns are renamed: they would stay attached to the old
    // columns and keep the names "PrimaryKey", "COL_CODE" and "SECU_CODE" that the new indexes
    // take below.
    SupprimerIndex("COLLABORATEUR", "PrimaryKey");
    SupprimerIndex("COLLABORATEUR", "COL_CODE");
    SupprimerIndex("DOSSIER_COLLABORATEUR_SECURITE", "COL_CODE");
    SupprimerIndex("DOSSIER_COLLABORATEUR_SECURITE", "COL_CAB_DOS");
    SupprimerIndex("DOSSIER_COLLABORATEUR_SECURITE", "SECU_CODE");
    SupprimerIndex("SECURITE", "PrimaryKey");
    SupprimerIndex("SECURITE_FONCTION", "PrimaryKey");
    SupprimerIndex("SECURITE_FONCTION", "SECU_CODE");

    // The rename frees the names COL_CODE and SECU_CODE for the wider columns while the old values
    // stay readable under the _4 names. Statements written for the usual names then work on the
    // new columns without change.
    RenommerChamp("COLLABORATEUR", "COL_CODE", "COL_CODE_4");
    RenommerChamp("DOSSIER_COLLABORATEUR_SECURITE", "COL_CODE", "COL_CODE_4");
    RenommerChamp("SECURITE_FONCTION", "SECU_CODE", "SECU_CODE_4");
    RenommerChamp("DOSSIER_COLLABORATEUR_SECURITE", "SECU_CODE", "SECU_CODE_4");
    RenommerChamp("SECURITE", "SECU_CODE", "SECU_CODE_4");

    // The new columns start without a value in every row, which is why no key can be put on them
    // before the copies below.
    AjouterChamp("COLLABORATEUR", "COL_CODE", 10, PasDeValeurParDefaut, false, false);
    AjouterChamp("DOSSIER_COLLABORATEUR_SECURITE", "COL_CODE", 10, PasDeValeurParDefaut, false, false);
    AjouterChamp("DOSSIER_COLLABORATEUR_SECURITE", "SECU_CODE", 10, PasDeValeurParDefaut, false, false);
    AjouterChamp("SECURITE", "SECU_CODE", 10, PasDeValeurParDefaut, false, false);
    AjouterChamp("SECURITE_FONCTION", "SECU_CODE", 10, PasDeValeurParDefaut, false, false);

    // Each old code is carried over unchanged: "ADMI" in COL_CODE_4 gives "ADMI" in COL_CODE.
    // Parent and child tables must both be filled before the relations return, or the rights would
    // point to codes that do not exist.
    CopierChamp("COLLABORATEUR", "COL_CODE_4", "COL_CODE");
    CopierChamp("DOSSIER_COLLABORATEUR_SECURITE", "COL_CODE_4", "COL_CODE");
    CopierChamp("SECURITE", "SECU_CODE_4", "SECU_CODE");
    CopierChamp("DOSSIER_COLLABORATEUR_SECURITE", "SECU_CODE_4", "SECU_CODE");
    CopierChamp("SECURITE_FONCTION", "SECU_CODE_4", "SECU_CODE");

    // Indexes come after the copies, because a primary key over columns still null would be
    // refused. The last argument is true for the three PrimaryKey indexes and false for the
    // others.
    AjouterIndex("COLLABORATEUR", "COL_CODE", "COL_CODE", false);
    AjouterIndex("COLLABORATEUR", "PrimaryKey", "COL_CODE", true);
    AjouterIndex("DOSSIER_COLLABORATEUR_SECURITE", "COL_CODE", "COL_CODE", false);
    AjouterIndex("DOSSIER_COLLABORATEUR_SECURITE", "COL_CAB_DOS", "COL_CODE,CAB_CODE,DOS_CODE", false);
    AjouterIndex("DOSSIER_COLLABORATEUR_SECURITE", "SECU_CODE", "SECU_CODE", false);
    // The key is the pair, so a profile may hold many functions but each of them once.
    // TAjouterFonctionTGED has to look before it inserts for this reason.
    AjouterIndex("SECURITE_FONCTION", "PrimaryKey", "SECU_CODE,FONC_CODE", true);
    AjouterIndex("SECURITE", "PrimaryKey", "SECU_CODE", true);
    AjouterIndex("SECURITE_FONCTION", "SECU_CODE", "SECU_CODE", false);

    // The relations come last: Jet wants a unique index on the parent column, given here by the
    // primary keys of COLLABORATEUR and SECURITE, and checks that the rows already in the child
    // table match.
    AjouterRelation("COLLABORATEURDOSSIER_COLLABORATEUR_SECURITE", "COLLABORATEUR", "DOSSIER_COLLABORATEUR_SECURITE",
                    "COL_CODE", "COL_CODE");
    AjouterRelation("SECURITEDOSSIER_COLLABORATEUR_SECURITE", "SECURITE", "DOSSIER_COLLABORATEUR_SECURITE", "SECU_CODE",
                    "SECU_CODE");
    AjouterRelation("SECURITESECURITE_FONCTION", "SECURITE", "SECURITE_FONCTION", "SECU_CODE", "SECU_CODE");

    // From here on the step changes data, no longer structure. It is still inside the try, so a
    // failure in these statements also brings the whole file back.
    ReinitialiserControleSecu();
    TBaseDAO& base = *DB();
    size_t administrateurs = NombreCollaborateurs(base, "ADMIN");
    // The rename needs both conditions, as an existing "ADMIN" would make it break the primary
    // key. With 0 "ADMIN" and 1 "ADMI" the row is renamed; with one of each both rows stay and
    // only the password test below applies.
    if (administrateurs == 0 && NombreCollaborateurs(base, "ADMI") == 1) {
      // The relation made above carries the new code into the collaborators' rights.
      base.Execute("UPDATE COLLABORATEUR SET COL_CODE = \"ADMIN\" WHERE COL_CODE = \"ADMI\"");
      // The row just renamed now counts as the administrator, so its null password is handled by
      // the next test without another query.
      administrateurs = 1;
    }
    // The IS NULL condition keeps a password that is already set. With no administrator at all,
    // nothing is written.
    if (administrateurs == 1)
      base.Execute("UPDATE COLLABORATEUR SET COL_MDP = \"\" WHERE COL_CODE = \"ADMIN\" AND COL_MDP IS NULL");

    // The copy goes only when every change has succeeded. The call is still inside the try, so an
    // error raised here is treated like any other failure of the step.
    SupprimerCopie(copie);
  } catch (const std::exception& e) {
    // The base must be closed before its file is replaced, as the engine would otherwise hold the
    // file open.
    FermerDB();
    RetablirCopie(copie);
    // The new exception has its own type, so a caller can tell this failure from others, and the
    // first error's text is kept at the end of the message.
    throw EErreurMajSecuCol10("TMajSecuCol10: Erreur lors de la mise à jour des champs collaborateur et sécurité. \r\n" +
                              MessageException(e));
  }
  // The success path closes the base as well, so the step leaves no connection behind in either
  // case.
  FermerDB();
}

// ---- Steps on the commons of the environment ----------------------------------------------------------------

void TMajCollaborateur::Executer() {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_COL");
  // The loop reads COLLABORATEUR and writes only to DOSSIER_COLLABORATEUR_SECURITE, so the updates
  // do not disturb the rows being walked.
  std::unique_ptr<TKELQuery> collaborateurs = KELBdd::CreerRequete(*base, "SELECT COL_CODE, CAB_CODE FROM COLLABORATEUR");
  for (; !collaborateurs->Eof(); collaborateurs->Next()) {
    const TField& cabinet = collaborateurs->FieldByName("CAB_CODE");
    // A collaborator without firm has nothing to pass on; the rights keep their null and can still
    // be filled by a later run.
    if (cabinet.IsNull()) continue;
    // Only null firm codes are filled. For a collaborator of firm "01" with two rights, one null
    // and one on "02", the first becomes "01" and the second stays; running the step again changes
    // nothing.
    KELBdd::ExecuterSQL(*base, Format("UPDATE DOSSIER_COLLABORATEUR_SECURITE SET CAB_CODE = %s WHERE COL_CODE = %s "
                                      "AND CAB_CODE IS NULL",
                                      EntreGuillemetsDoubles(cabinet.AsString()),
                                      EntreGuillemetsDoubles(collaborateurs->FieldByName("COL_CODE").AsString())));
  }
}

void TMajMDPCrypter::Executer() {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_SERIE");
  // A table is opened, not a query, because each row is edited in place. COL_MDP is not part of
  // the key that orders the rows, so writing it does not move a row ahead of or behind the loop.
  std::unique_ptr<TKELTable> collaborateurs = KELBdd::CreerTable(*base, "COLLABORATEUR", "PrimaryKey");
  // The statements that write a password would carry it into the trace.
  KELLog::TTraceSuspendue sansTrace;
  for (collaborateurs->First(); !collaborateurs->Eof(); collaborateurs->Next()) {
    TField& champ = collaborateurs->FieldByName("COL_MDP");
    const std::string stocke = champ.AsString();
    // The stored text is first brought back to clear, whichever form it was in, then scrambled
    // with the same key. Both stored forms therefore end as one, and a password already in that
    // form is not scrambled a second time.
    const std::string brouille =
        BrouillerMotDePasse(DebrouillerMotDePasseAuto(stocke, CleMotDePasseCollaborateur), CleMotDePasseCollaborateur, false);
    // A row whose text would not change is left unedited. A null field is the exception: it goes
    // on to the write even when the two texts are equal, so that it receives a value.
    if (brouille == stocke && !champ.IsNull()) continue;
    // The row must be put in edit mode before the field is assigned, and the change reaches the
    // base only with the validation two lines below.
    KELBdd::EditerEnreg(*collaborateurs);
    champ.SetAsString(brouille);
    KELBdd::ValiderOuAnnulerEnreg(*collaborateurs);
  }
}

void TModifFctRevUX::Executer() {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_REVUX");
  // Without "EASS" there is nothing to convert, which also makes a second run end here.
  if (!KELBdd::ExisteValeur(*base, "FONCTION", "FONC_CODE", std::string("EASS"))) return;
  // When both codes exist, a rename would leave two "CASS" rows, so the old row is deleted and the
  // existing "CASS" keeps its other columns. When only "EASS" exists, the same row takes the new
  // code.
  if (KELBdd::ExisteValeur(*base, "FONCTION", "FONC_CODE", std::string("CASS")))
    KELBdd::ExecuterSQL(*base, "DELETE * FROM FONCTION WHERE FONC_CODE = \"EASS\"");
  else
    KELBdd::ExecuterSQL(*base, "UPDATE FONCTION SET FONC_CODE = \"CASS\" WHERE FONC_CODE = \"EASS\"");
}

void TAjouterFonctionTGED::Executer() {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_GED");
  // Profiles are taken from the rights they hold, not from SECURITE, so one without a right is not
  // seen. DISTINCT gives each code once, and the inserts below add rows only for codes already
  // listed.
  std::unique_ptr<TKELQuery> profils = KELBdd::CreerRequete(
      *base, "SELECT DISTINCT SECU_CODE FROM SECURITE_FONCTION WHERE SECU_CODE <> \"ADMI\" AND SECU_CODE <> \"RIEN\" "
             "ORDER BY SECU_CODE");
  for (; !profils->Eof(); profils->Next()) {
    const std::string profil = EntreGuillemetsDoubles(profils->FieldByName("SECU_CODE").AsString());
    // The pair of profile and function is the table's key, so inserting it twice would be refused.
    // A profile that already has "TGED" is passed over, and the step can run again.
    if (KELBdd::ExisteClause(*base, "SECURITE_FONCTION",
                             Format("WHERE SECU_CODE = %s AND FONC_CODE = \"TGED\"", profil)))
      continue;
    KELBdd::ExecuterSQL(*base, Format("INSERT INTO SECURITE_FONCTION (SECU_CODE, FONC_CODE) VALUES (%s, \"TGED\")", profil));
  }
}

void TMajCodeMasque::Executer() {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_MASQUE");
  // The table is opened on its primary key because FindKey below searches through the active
  // index, here with the function code as the value.
  std::unique_ptr<TKELTable> plan = KELBdd::CreerTable(*base, "PLAN_CLASSEMENT", "PrimaryKey");
  for (const auto& [fonction, masque] : MasquesClassement) {
    // A function absent from FONCTION gets no row in the plan. If "CCOL" is unknown, its mask is
    // skipped and the loop goes on with "CEB1".
    if (!KELBdd::ExisteValeur(*base, "FONCTION", "FONC_CODE", std::string(fonction))) continue;
    // A successful FindKey leaves the table on the row found, and the edit applies to that row.
    // Otherwise a row is added and must be given its key before it is validated.
    if (plan->FindKey({Variant(std::string(fonction))})) {
      KELBdd::EditerEnreg(*plan);
    } else {
      KELBdd::AjouterEnreg(*plan);
      plan->FieldByName("FONC_CODE").SetAsString(fonction);
    }
    // The mask is written in both cases, as it stands in the table above, with the bracketed words
    // left for whoever reads the plan. Running the step again writes the same text.
    plan->FieldByName("PC_MASQUE").SetAsString(masque);
    KELBdd::ValiderOuAnnulerEnreg(*plan);
  }
}

}  // namespace kel
