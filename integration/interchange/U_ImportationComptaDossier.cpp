// The records of the main loop that describe the dossier and its reference data: the dossier record ("6"),
// third parties ("T") and their banks ("I") written into the dossier database, the dossier's banks ("B"),
// groupings ("R") and units ("Q") turned into pending inserts for the pass after the entries, and the
// entry-reference record ("5") that deletes entries already in the dossier.
//
// A dossier record writes only into the open dossier: one naming another dossier is refused for its line.
// Its fields are written through the table datasets; the pending inserts carry every value of the file as a
// literal of the SQL-literal helpers. Everything of a dossier record is cancelled when one value fails.
#include "integration/interchange/U_ImportationCompta.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "integration/interchange/OutilsImportationInternes.h"

namespace kel {

namespace {

using outils_importation::Sql;

}  // namespace

// Reads a flag given as a word or a number, ignoring case and surrounding blanks: " vrai " and
// "-1" give true, "FAUX" and "0" give false. Any other text raises EConvertError, the "O" and "N"
// of the interchange file included, so those fields are compared directly by their callers. Empty
// text must be handled before the call, as both the "PAR" columns and TIER_BAP_BAE_AUTO do.
bool TImportationComptaVelta::LireBooleen(const std::string& Valeur) {
  const std::string v = UpperCase(Trim(Valeur));
  if (v == "TRUE" || v == "VRAI") return true;
  if (v == "FALSE" || v == "FAUX") return false;
  double n = 0;
  if (TryStrToFloat(v, n)) return n != 0;
  throw EConvertError(Format("'%s' n'est pas une valeur booléenne correcte", Valeur));
}

namespace {

// "yyyymmdd" as "dd/mm/yyyy"; empty or zeros give the zero day.
std::string DateTexte(const std::string& Valeur) {
  // Blank text and a run of zeros of any length both count as no date, so "00000000" is not
  // refused as a wrong date.
  if (Trim(Valeur).empty() || Valeur.find_first_not_of('0') == std::string::npos) return "30/12/1899";
  // The length is that of the untrimmed text: a date with a blank around it is refused, not
  // shifted. "20240131" passes and gives "31/01/2024".
  if (Valeur.size() != 8) throw EConvertError(Format("'%s' n'est pas une date correcte", Valeur));
  return Valeur.substr(6, 2) + "/" + Valeur.substr(4, 2) + "/" + Valeur.substr(0, 4);
}

// Gives the same zero day as DateTexte for a blank or zero field, but as a TDateTime, for columns
// set with SetAsDateTime and for DateSerial. Other text goes to LireDateIN.
TDateTime DateAAAAMMJJLueIN(const std::string& Valeur) {
  if (Trim(Valeur).empty() || Valeur.find_first_not_of('0') == std::string::npos) return 0;
  return LireDateIN(Valeur, "yyyymmdd");
}

// DATESERIAL of year, month and day taken from "yyyymmdd"; 1899, 12, 30 when empty.
std::string DateSerial(const std::string& Valeur) {
  // Only blank text is answered here. A field of zeros goes through DateAAAAMMJJLueIN, which turns
  // it into day 0 before the literal is built.
  if (Trim(Valeur).empty()) return "DATESERIAL(1899, 12, 30)";
  return Sql().LaDate(DateAAAAMMJJLueIN(Valeur));
}

// Picks the fields of the dossier record that hold dates and must go through DateTexte. The
// numbered forms run from 1 to 9: "IND_DEX3" is a date, "IND_DEX0" is not.
bool EstChampDate(std::string_view Nom) {
  if (Nom == "IND_DAT" || Nom == "IND_DDE" || Nom == "IND_DEX" || Nom == "IND_FEX") return true;
  return Nom.size() == 8 && (Nom.substr(0, 7) == "IND_DEX" || Nom.substr(0, 7) == "IND_FEX") && Nom[7] >= '1' &&
         Nom[7] <= '9';
}

// Tells the integer columns of the "PS" settings, which are set from a converted integer rather
// than from the text of the file.
bool EstEntier(TFieldType Type) { return Type == ftSmallint || Type == ftInteger || Type == ftWord || Type == ftLargeint; }

// The default expression of a column read as its text ("FAUX" -> false for a Boolean).
std::string Defaut(const TField& Colonne) { return Colonne.DefaultExpression(); }

}  // namespace

// ---- Dossier record ("6") ---------------------------------------------------------------------------------------

void TImportationComptaVelta::ImporterDossier(const std::string& Ligne) {
  // The record goes through three checks before any table is opened for writing, then its fields
  // are spread over three rows: DOSSIER in the commons, PARAMETRE and PARAMETRE_SAISIE in the
  // dossier. The in-memory dossier is reloaded only once all three are posted.
  const TStructureIN s = COMPTA_ENREG_TYPE_6;
  {
    std::string code;
    LireChamp(Ligne, "IND_DOS_CODE", "COMPTA_ENREG_TYPE_6", true, code);
    // The dossier may be named by IND_DOS_CODE or, when that is blank, by IND_NUM. Both sides are
    // put in upper case, so a difference of case alone does not refuse the file.
    if (Trim(code).empty()) LireChamp(Ligne, "IND_NUM", "COMPTA_ENREG_TYPE_6", true, code);
    code = UpperCase(Trim(code));
    if (code != UpperCase(CodeDossierEnCours()))
      throw EGestion(Format("Impossible d'importer le dossier \"%s\" dans le dossier ouvert \"%s\" !", code,
                            CodeDossierEnCours()));
  }
  // This refusal and the next one are reported and return normally, where a wrong dossier code
  // raises. Either way nothing has been modified yet.
  if (!AutoriserFonctionDossier(CodeCollaborateur(), "TRST", "")) {
    Signaler(Format("ligne %d: Impossible d'importer le dossier, vous n'avez pas la fonction TRST !", NumLgn));
    return;
  }
  if (TConnexionDossier::VerifierUtilisateursConnectes(false, true, "", "", false, false)) {
    Signaler(Format("ligne %d: Impossible d'importer le dossier, un autre utilisateur est connecté sur ce dossier !",
                    NumLgn));
    if (const std::string echeance = TConnexionDossier::EcheanceUtilisateursConnectes(); !echeance.empty())
      Signaler(Format("ligne %d: %s", NumLgn, echeance));
    return;
  }

  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // The commons row is edited through a dataset of its own, not through the shared TableDOSSIER,
  // which is why that shared table has to be refreshed at the end.
  auto dossier = KELBdd::CreerTable("DB_C_COMMUN", "DOSSIER", "PrimaryKey", true, mcPartiel);
  TKELTable& parametre = *compta.TablePARAMETRE();
  TKELTable& saisie = *compta.TablePARAMETRE_SAISIE();
  if (!dossier->FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())}))
    throw EGestion(Format("Enregistrement \"%s\" dans la table dossier non trouvé !", CodeDossierEnCours()));
  // The commons row is posted before the parameters: when they fail after it, it takes back what it held.
  std::vector<Variant> ancienDossier;
  // The values are kept by field position, so the restoration in the handler must go through the
  // same dataset with the same columns.
  for (int i = 0; i < dossier->FieldCount(); ++i) ancienDossier.push_back(dossier->Fields()[i]->Value());
  bool dossierEcrit = false;
  try {
    // All three rows are in edit before the first field is read, since consecutive fields of the
    // structure may go to different rows.
    KELBdd::EditerEnreg(parametre);
    KELBdd::EditerEnreg(saisie);
    dossier->Edit();
    // Entry 0 of the structure is not copied to any column, and entries without a destination are
    // passed over. Named fields are tested first; the rest are routed by the prefix of their
    // destination: "PAR" to PARAMETRE, "PS" to PARAMETRE_SAISIE, anything else to DOSSIER. A new
    // special case must therefore stand before the prefix tests.
    for (int i = 1; i < static_cast<int>(s.size()); ++i) {
      const TChamp& champ = s[i];
      if (champ.Dest.empty()) continue;
      const std::string_view nom = champ.Src;
      const std::string dest(champ.Dest);
      std::string v;
      ExtraireChamp(Ligne, i, s, v, FConversionOEM, FConversionOEM);
      if (EstChampDate(nom)) v = DateTexte(v);
      // The leading "G" is dropped from these two accounts only when something follows it: "G512"
      // becomes "512", while "G" alone is kept.
      if ((nom == "IND_CPTDEB" || nom == "IND_CPTCRE") && v.size() > 1 && v[0] == 'G') v.erase(0, 1);

      if (nom == "IND_SIR") {
        // One field feeds two columns: "12345678900012" gives DOS_SIREN "123456789" and DOS_NIC
        // "00012". With nine characters or fewer, DOS_NIC is emptied.
        dossier->FieldByName("DOS_SIREN").SetAsString(v.substr(0, std::min<size_t>(9, v.size())));
        dossier->FieldByName("DOS_NIC").SetAsString(v.size() > 9 ? v.substr(9, 5) : std::string());
      } else if (nom == "IND_QTE") {
        if (v.empty()) v = "N";
        // Empty text counts as "N". A value other than "N" or "O" leaves the setting as the
        // dossier had it.
        if (v == "N" || v == "O") parametre.FieldByName(dest).SetAsBoolean(v == "O");
      } else if (nom == "IND_CANA") {
        // Analytic settings already chosen in this run win: the field is skipped and the PAR_ANA
        // columns are not written from it.
        if (InfosAnalytique.AnaParametre) continue;
        if (v.empty()) v = "N";
        // A digit sets the number of levels without asking the user: "2" gives two levels, with
        // RecupAna6 and RecupAna7 on, and RecupAna12345 and AdapterGeneAna off. "O" opens the
        // dialog instead, and any other value counts as "N".
        if (v == "1" || v == "2" || v == "3") {
          InfosAnalytique.SectionsAna = {};
          InfosAnalytique.RecupAna6 = InfosAnalytique.RecupAna7 = true;
          InfosAnalytique.RecupAna12345 = InfosAnalytique.AdapterGeneAna = false;
          InfosAnalytique.NbNivAna = v[0] - '0';
          InfosAnalytique.AnaParametre = true;
        } else if (v == "O") {
          ParametrerAnalytique();
        } else {
          v = "N";
        }
        // A levels dialog left without OK changes nothing.
        if (v != "N" && InfosAnalytique.AnaParametre) {
          parametre.FieldByName("PAR_NIV_ANA").SetAsInteger(InfosAnalytique.NbNivAna);
          parametre.FieldByName("PAR_ANA6").SetAsBoolean(InfosAnalytique.RecupAna6);
          parametre.FieldByName("PAR_ANA7").SetAsBoolean(InfosAnalytique.RecupAna7);
          parametre.FieldByName("PAR_ANA12345").SetAsBoolean(InfosAnalytique.RecupAna12345);
        }
      } else if (nom == "IND_LUMO") {
        dossier->FieldByName(dest).SetAsBoolean(v == "O");
      } else if (nom == "IND_MORALE") {
        // The test is the reverse of IND_LUMO's: here an empty field gives true, there it gives
        // false.
        dossier->FieldByName(dest).SetAsBoolean(v != "N");
      } else if (nom == "IND_NOM_RS") {
        // A blank name does not erase the one the dossier already has.
        if (!Trim(v).empty()) dossier->FieldByName(dest).SetAsString(v);
      } else if (nom == "IND_MULTI_DEV" || nom == "IND_MULTI_DEV_DIV") {
        parametre.FieldByName(dest).SetAsBoolean(v == "O");
      } else if (nom == "IND_NON_HIERARCHIQUE") {
        // With fewer than two levels the setting is forced to false, whatever the file says.
        // NbNivAna is the value held when this field is reached, so the order of the structure's
        // fields counts.
        parametre.FieldByName(dest).SetAsBoolean(InfosAnalytique.NbNivAna < 2 ? false : v == "O");
      } else if (nom == "IND_JAL") {
        NormaliserCodeImport(v);
        parametre.FieldByName(dest).SetAsString(v);
      } else if (dest.compare(0, 3, "PAR") == 0) {
        // An empty field takes the column's default expression. When there is none either, a
        // Boolean becomes false and any other column is cleared.
        TField& colonne = parametre.FieldByName(dest);
        const std::string valeur = v.empty() ? Defaut(colonne) : v;
        if (colonne.DataType() == ftBoolean)
          colonne.SetAsBoolean(valeur.empty() ? false : LireBooleen(valeur));
        else if (valeur.empty())
          colonne.Clear();
        else
          colonne.SetAsString(valeur);
      } else if (nom == "IND_MON" && v.empty()) {
        dossier->FieldByName(dest).SetAsString("E");
      } else if (nom == "IND_IMP" && v.empty()) {
        dossier->FieldByName(dest).SetAsString("S");
      } else if (dest.compare(0, 2, "PS") == 0) {
        TField& colonne = saisie.FieldByName(dest);
        if (colonne.DataType() == ftBoolean)
          colonne.SetAsBoolean(v == "O");
        else if (EstEntier(colonne.DataType()))
          colonne.SetAsInteger(KELChaine::ConvertirEnEntier(v, true));
        else
          colonne.SetAsString(v);
      } else if (nom == "IND_DECL_2258") {
        dossier->FieldByName(dest).SetAsBoolean(v == "O");
      } else {
        dossier->FieldByName(dest).SetAsString(v);
      }
    }
    // DOSSIER goes first because PAR_REV_DATE below is taken from its posted row. The flag is
    // raised only after the post succeeds, so the handler does not restore a row that was not
    // written.
    KELBdd::ValiderOuAnnulerEnreg(*dossier);
    dossierEcrit = true;
    // The revision date is filled only when it is null or zero; a date already set in the dossier
    // is kept.
    TField& revision = parametre.FieldByName("PAR_REV_DATE");
    if (revision.IsNull() || revision.AsDateTime() == 0)
      revision.SetAsDateTime(dossier->FieldByName("DOS_FIN_EX0").AsDateTime());
    KELBdd::ValiderOuAnnulerEnreg(parametre);
    KELBdd::ValiderOuAnnulerEnreg(saisie);
    {
      // DossierVide tells ImporterEcriture whether to take the FEC number, the validation and
      // entry dates and the collaborators from the file's entries. It must be known before the
      // first entry is read.
      auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(ECRITURE.ECR_CODE) As NB FROM ECRITURE");
      DossierVide = q->FieldByName("NB").AsInteger() < 1;
    }
  } catch (const std::exception& e) {
    // Only datasets still in edit or insert are cancelled; those already posted have nothing
    // pending.
    for (TKELTable* t : {dossier.get(), &parametre, &saisie})
      if (t->State() == dsEdit || t->State() == dsInsert) t->Cancel();
    if (dossierEcrit) {
      // A failure while restoring is written to the log and goes no further, so the caller
      // receives the error that started it.
      try {
        dossier->Edit();
        for (int i = 0; i < dossier->FieldCount(); ++i) dossier->Fields()[i]->SetValue(ancienDossier[static_cast<size_t>(i)]);
        KELBdd::ValiderOuAnnulerEnreg(*dossier);
      } catch (const std::exception& r) {
        if (dossier->State() == dsEdit) dossier->Cancel();
        KELLog::Ecrire("TImportationComptaVelta.ImporterDossier", MessageException(r));
      }
    }
    // The service gone ends the run as it is, not as an error of the dossier line.
    if (dynamic_cast<const EFinProcessus*>(&e) != nullptr) throw;
    throw EGestion("Impossible de reprendre le dossier !\n" + MessageException(e));
  }
  // The private dataset is released before the shared table is refreshed. InitialiserDossier and
  // MAJParametres then reload what the session holds in memory, which would otherwise keep the
  // values from before the import.
  dossier.reset();
  KELBdd::RafraichirTables({DataModuleBDDCommun().TableDOSSIER()});
  DataModuleBDDCommun().InitialiserDossier(CodeDossierEnCours(), true);
  compta.MAJParametres();
}

// Fills InfosAnalytique from the dialog. Leaving it without OK returns before anything is touched,
// and the caller recognises that by AnaParametre still being false. LireLigneGenerale later uses
// these choices to decide which general lines are skipped when AdapterGeneAna is on.
void TImportationComptaVelta::ParametrerAnalytique() {
  TFormParamIntAna fenetre;
  if (fenetre.Executer() != mrOk) return;
  InfosAnalytique.NbNivAna = 0;
  InfosAnalytique.SectionsAna = {};
  const std::vector<TFormatAna> niveaux = fenetre.Niveaux();
  // At most three levels are kept, and NbNivAna counts those really copied: no level chosen leaves
  // it at 0.
  for (size_t i = 0; i < niveaux.size() && i < 3; ++i) {
    InfosAnalytique.SectionsAna[i] = niveaux[i];
    ++InfosAnalytique.NbNivAna;
  }
  InfosAnalytique.RecupAna6 = fenetre.CheckBoxCharges;
  InfosAnalytique.RecupAna7 = fenetre.CheckBoxProduits;
  InfosAnalytique.RecupAna12345 = fenetre.CheckBoxBilan;
  InfosAnalytique.AdapterGeneAna = fenetre.CheckBoxAdapterGeneAna;
  // Once raised, this flag makes a later IND_CANA field skip its own settings.
  InfosAnalytique.AnaParametre = true;
}

// ---- Entry reference ("5") ---------------------------------------------------------------------------------------

void TImportationComptaVelta::EffacerEcrituresReference(const std::string& Ligne) {
  // The reference is stored in the member even when it does not start with "C$". In that case the
  // function stops at the next line and no entry is deleted.
  LireChamp(Ligne, "INT_EIC", "COMPTA_ENREG_TYPE_2", true, ReferenceAEffacer);
  if (ReferenceAEffacer.compare(0, 2, "C$") != 0) return;
  // The deletion reads and browses the entry tables as the dossier's opening left them.
  RetablirTablesEcritures();
  std::string texteDate;
  LireChamp(Ligne, "INT_DAT", "COMPTA_ENREG_TYPE_2", false, texteDate);
  // Only the year and month of the date serve to find the entries. The day is decoded but not
  // compared.
  const TDateTime date = LireDateIN(texteDate, "yymmdd");
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(date, annee, mois, jour);
  // The entries keep such a reference as their mark gave it, padded with blanks to its ten characters: either
  // form is the reference.
  std::string complete = ReferenceAEffacer;
  // The length is counted in characters, not bytes: an accented letter takes two bytes in UTF-8,
  // and a byte count would add too few blanks to match the stored reference.
  const size_t longueur = utf8::Longueur(complete);
  if (longueur < 10) complete.append(10 - longueur, ' ');
  std::vector<int32_t> codes;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                  Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_ANNEE = %d AND ECR_MOIS = %d AND "
                                         "ECR_REF IN (%s, %s)",
                                         annee, mois, Sql().Texte(ReferenceAEffacer), Sql().Texte(complete)));
    // The codes are all collected, and the query released at the end of its block, before the
    // first deletion, so no entry is deleted under a result still being read.
    for (q->First(); !q->Eof(); q->Next()) codes.push_back(q->FieldByName("ECR_CODE").AsInteger());
  }
  for (int32_t code : codes) SupprimerEcriture(code, false, true, {}, true, false, true, false);
}

// ---- Third parties ("T") and their banks ("I") ---------------------------------------------------------------------

void TImportationComptaVelta::ImporterTiers(const std::string& Ligne) {
  // Adds or updates one third party, then keeps its code in DernierTiers so that the "I" lines
  // that follow attach their banks to it. An "I" line therefore has to come after its own "T"
  // line.
  const TStructureIN s = COMPTA_ENREG_TYPE_T;
  const auto champ = [&](const char* nom) {
    std::string v;
    LireChampParNom(Ligne, nom, s, v, FConversionOEM, FConversionOEM);
    return v;
  };
  FImportTypeT = true;
  const std::string nom = champ("INTIE_RS"), siren = champ("INTIE_SIREN"), prenom = champ("INTIE_PRENOM");
  const std::string compte = UpperCase(champ("INTIE_CPT_CODE"));
  // The account is created before the third party that refers to it, with no label since none is
  // read from this record for it.
  CreerCompteSiAbsent(compte, "");

  TKELTable& tiers = TableDossier(TableTIERS, "TIERS", "PrimaryKey");
  bool trouve = false;
  TIndexProvisoire index(tiers, "CPT_CODE");
  // One account can carry several third parties, so the search finds the first and walks on while
  // the account stays the same. With a first name "Anne", both name and first name must match;
  // without one, the same name or the same non-blank SIREN is enough.
  if (tiers.FindKey({Variant(compte)})) {
    for (; !tiers.Eof() && UpperCase(tiers.FieldByName("CPT_CODE").AsString()) == compte; tiers.Next()) {
      const std::string rs = tiers.FieldByName("TIER_RS").AsString();
      // A person is the same one by name and first name together: two people sharing either are not merged.
      // A SIREN that neither gives identifies nothing: two third parties without one are not the same.
      trouve = !Trim(prenom).empty()
                   ? (rs == nom && tiers.FieldByName("TIER_PRENOM").AsString() == prenom)
                   : (rs == nom || (!Trim(siren).empty() && tiers.FieldByName("TIER_SIREN").AsString() == siren));
      if (trouve) break;
    }
  }
  try {
    if (trouve)
      tiers.Edit();
    else
      KELBdd::AjouterEnreg(tiers);
    static const std::pair<const char*, const char*> colonnes[] = {
        {"TIER_RS", "INTIE_RS"},         {"TIER_NUM_VOIE", "INTIE_NUMV"}, {"TIER_NAT_VOIE", "INTIE_NATV"},
        {"TIER_HAMEAU", "INTIE_HAMEAU"}, {"TIER_CPLT", "INTIE_CPLT"},     {"TIER_POSTAL", "INTIE_CP"},
        {"TIER_BUREAU", "INTIE_BUR"},    {"TIER_TEL", "INTIE_TEL"},       {"TIER_FAX", "INTIE_FAX"},
        {"TIER_INSEE", "INTIE_INSEE"},   {"TIER_SIREN", "INTIE_SIREN"},   {"TIER_NIC", "INTIE_NIC"},
        {"TIER_CEE", "INTIE_CEE"},       {"TIER_FRP", "INTIE_FRP"},       {"TIER_CDI", "INTIE_CDI"},
        {"TIER_REF", "INTIE_REF"},       {"TIER_PROFESSION", "INTIE_PROF"}, {"TIER_PRENOM", "INTIE_PRENOM"},
        {"TIER_ADR_EMAIL", "INTIE_EMAIL"}, {"TIER_PAYS", "INTIE_PAYS"},   {"TIER_APE", "INTIE_APE"},
        {"TIER_ZONE_OCR", "INTIE_OCR"},  {"TIER_TITRE", "INTIE_TITRE"},   {"TIER_TYPE_REL", "INTIE_TYPE_REL"}};
    // On an update, each column of the list is written, the empty fields of the file included: a
    // telephone missing from the file replaces the one in the dossier.
    for (const auto& [colonne, source] : colonnes) tiers.FieldByName(colonne).SetAsString(champ(source));
    tiers.FieldByName("CPT_CODE").SetAsString(compte);
    const std::string reglement = champ("INTIE_REGL");
    tiers.FieldByName("TIER_REGL").SetAsString(reglement.empty() ? "R" : reglement);
    TField& bap = tiers.FieldByName("TIER_BAP_BAE_AUTO");
    const std::string valeurBap = champ("INTIE_BAP_BAE_AUTO");
    // An empty field takes the column's default expression, and text that LireBooleen refuses
    // counts as false: this flag alone does not make the third party fail.
    const std::string texteBap = valeurBap.empty() ? Defaut(bap) : valeurBap;
    bool auto_ = false;
    try {
      auto_ = !texteBap.empty() && LireBooleen(texteBap);
    } catch (const EConvertError&) {
      auto_ = false;
    }
    bap.SetAsBoolean(auto_);
    KELBdd::ValiderEnreg(tiers);
  } catch (...) {
    // The shared table must not stay in edit or insert after a failure, or the next record would
    // start on a half-filled row. The error still goes to the caller.
    tiers.Cancel();
    throw;
  }
  // Read after the post, while the table still stands on the row just written, be it new or
  // updated.
  DernierTiers = tiers.FieldByName("TIER_CODE").AsInteger();
  if (trouve)
    ++NbLignesTiersMaj;
  else
    ++NbLignesTiers;
}

// Adds or updates a bank of the third party in DernierTiers, and makes it that third party's main
// bank when INI_DEF is "O".
void TImportationComptaVelta::ImporterBanqueTiers(const std::string& Ligne) {
  const TStructureIN s = COMPTA_ENREG_TYPE_I;
  const auto champ = [&](const char* nom) {
    std::string v;
    LireChampParNom(Ligne, nom, s, v, FConversionOEM, FConversionOEM);
    return v;
  };
  const std::string etab = champ("INI_ETA"), guichet = champ("INI_GUI"), numero = champ("INI_CPT");
  // An account given by its IBAN alone (no establishment, branch or number) is found again by that IBAN, as the
  // firm-client recovery finds its banks: by empty numbers, every such account of the third party would be one.
  const bool sansRib = Trim(etab).empty() && Trim(guichet).empty() && Trim(numero).empty();
  const std::string iban = Trim(champ("INI_IBAN"));
  TKELTable& banques = TableDossier(TableBANQUE, "BANQUE", "PrimaryKey");
  bool trouve = false;
  TIndexProvisoire index(banques, "TIE_CODE");
  // A line with neither bank numbers nor IBAN cannot be matched to anything, so it skips the
  // search and is added as a new bank.
  if ((!sansRib || !iban.empty()) && banques.FindKey({Variant(DernierTiers)})) {
    for (; !banques.Eof() && banques.FieldByName("TIER_CODE").AsInteger() == DernierTiers; banques.Next()) {
      const bool memeRib = banques.FieldByName("BQE_ETAB").AsString() == etab &&
                           banques.FieldByName("BQE_GUICHET").AsString() == guichet &&
                           banques.FieldByName("BQE_CPT").AsString() == numero;
      // When bank numbers are given they decide alone and the IBAN is not compared: a bank with
      // the same numbers is updated and takes the IBAN of the file. The IBAN decides only when all
      // three numbers are blank.
      trouve = memeRib && (!sansRib || Trim(banques.FieldByName("BQE_IBAN").AsString()) == iban);
      if (trouve) break;
    }
  }
  try {
    if (trouve)
      banques.Edit();
    else
      KELBdd::AjouterEnreg(banques);
    static const std::pair<const char*, const char*> colonnes[] = {
        {"BQE_LIB", "INI_LIB"},       {"BQE_DOM", "INI_DOM"},         {"BQE_ETAB", "INI_ETA"},
        {"BQE_GUICHET", "INI_GUI"},   {"BQE_CPT", "INI_CPT"},         {"BQE_NUM_VOIE", "INI_NUMV"},
        {"BQE_NAT_VOIE", "INI_NATV"}, {"BQE_HAMEAU", "INI_HAMEAU"},   {"BQE_CPLT", "INI_CPLT"},
        {"BQE_POSTAL", "INI_CP"},     {"BQE_BUREAU", "INI_BUR"},      {"BQE_IBAN", "INI_IBAN"},
        {"BQE_SWIFT", "INI_SWIFT"},   {"BQE_RUM", "INI_RUM"}};
    for (const auto& [colonne, source] : colonnes) banques.FieldByName(colonne).SetAsString(champ(source));
    const std::string reglement = champ("INI_REGL");
    banques.FieldByName("BQE_REGL").SetAsString(reglement.empty() ? "R" : reglement);
    banques.FieldByName("BQE_DATE_RUM").SetAsDateTime(DateAAAAMMJJLueIN(champ("INI_DATE_RUM")));
    banques.FieldByName("BQE_DATE_FRST").SetAsDateTime(DateAAAAMMJJLueIN(champ("INI_DATE_FRST")));
    banques.FieldByName("TIER_CODE").SetAsInteger(DernierTiers);
    KELBdd::ValiderEnreg(banques);
  } catch (...) {
    banques.Cancel();
    throw;
  }
  // The code is taken once the row is posted, as the third party's BQE_CODE must point to an
  // existing bank.
  const int32_t codeBanque = banques.FieldByName("BQE_CODE").AsInteger();
  if (champ("INI_DEF") == "O") {
    TKELTable& tiers = TableDossier(TableTIERS, "TIERS", "PrimaryKey");
    if (tiers.FindKey({Variant(DernierTiers)})) {
      tiers.Edit();
      tiers.FieldByName("BQE_CODE").SetAsInteger(codeBanque);
      KELBdd::ValiderOuAnnulerEnreg(tiers);
    }
  }
  if (trouve)
    ++NbLignesBanqTiersMaj;
  else
    ++NbLignesBanqTiers;
}

// ---- Dossier banks ("B"), groupings ("R"), units ("Q") ----------------------------------------------------------------

void TImportationComptaVelta::ImporterBanqueDossier(const std::string& Ligne) {
  // Nothing is written to the database here: the bank becomes an INSERT text in ListeInsertBanque,
  // to be run after the entries.
  const TStructureIN s = COMPTA_ENREG_TYPE_B;
  const auto champ = [&](const char* nom) {
    std::string v;
    LireChampParNom(Ligne, nom, s, v, FConversionOEM, FConversionOEM);
    return Trim(v);
  };
  // The journal code goes through the same normalisation as the one of the entries, so that the
  // bank refers to the journal under the code ImporterEcriture gives it.
  std::string journal = champ("INQ_JLT");
  NormaliserCodeImport(journal);
  const std::string cle =
      outils_importation::CleBanqueDossier(champ("INQ_ETA"), champ("INQ_GUI"), champ("INQ_CPT"), champ("INQ_IBAN"));
  // The key is made from the establishment, branch, number and IBAN. A bank already in the set is
  // dropped without a message, and before a code is used up for it.
  if (!ListeBanques.insert(cle).second) return;
  const auto t = [&](const char* nom) { return Sql().Texte(champ(nom)); };
  // Zero means the next code has not been read yet. The highest code is asked of the commons once,
  // then counted here: with a maximum of 41, the first two banks get 42 and 43. Asking again for
  // each bank would return 41 each time, since the inserts are still pending.
  if (FProchaineBanque == 0) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT MAX(BQE_CODE) FROM BANQUE");
    FProchaineBanque = (q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger()) + 1;
  }
  ListeInsertBanque.push_back(
      "INSERT INTO BANQUE (BQE_CODE, BQE_LIB, BQE_DOM, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN, BQE_SWIFT, "
      "BQE_EMETTEUR, JNL_CODE, BQE_TITULAIRE, BQE_NUM_VOIE, BQE_NAT_VOIE, BQE_HAMEAU, BQE_CPLT, BQE_POSTAL, BQE_BUREAU, "
      "BQE_RUM, BQE_DATE_RUM, BQE_DATE_FRST, CAB_CODE, DOS_CODE) VALUES (" +
      std::to_string(FProchaineBanque++) + ", " + t("INQ_LIB") + ", " + t("INQ_DOM") + ", " + t("INQ_ETA") + ", " +
      t("INQ_GUI") + ", " + t("INQ_CPT") + ", " +
      t("INQ_IBAN") + ", " + t("INQ_SWIFT") + ", " + t("INQ_EMET") + ", " + Sql().Texte(journal) + ", " + t("INQ_TITU") +
      ", " + t("INQ_NUMV") + ", " + t("INQ_NATV") + ", " + t("INQ_HAMEAU") + ", " + t("INQ_CPLT") + ", " + t("INQ_CP") +
      ", " + t("INQ_BUR") + ", " + t("INQ_RUM") + ", " + DateSerial(champ("INQ_DATE_RUM")) + ", " +
      DateSerial(champ("INQ_DATE_FRST")) + ", " + Sql().Texte(CodeCabinetEnCours()) + ", " +
      Sql().Texte(CodeDossierEnCours()) + ")");
}

void TImportationComptaVelta::ImporterRegroupement(const std::string& Ligne) {
  std::string code, libelle;
  LireChamp(Ligne, "INR_CODE", "COMPTA_ENREG_TYPE_R", true, code);
  LireChamp(Ligne, "INR_LIB", "COMPTA_ENREG_TYPE_R", true, libelle);
  // The first record of a code wins: a later one with another label is ignored.
  if (!ListeRegroupements.insert(code).second) return;
  ListeInsertRegroupement.push_back("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (" + Sql().Texte(code) +
                                    ", " + Sql().Texte(libelle) + ")");
}

void TImportationComptaVelta::ImporterUnite(const std::string& Ligne) {
  const auto champ = [&](const char* nom) {
    std::string v;
    LireChamp(Ligne, nom, "COMPTA_ENREG_TYPE_Q", true, v);
    return Trim(v);
  };
  const std::string code = champ("INQTE_CODE");
  // ListeUnite is shared with the entry lines, which add an unknown unit with its code as its
  // label. A "Q" record read after such a line is therefore ignored, its label and limits with it.
  if (ListeUnite.count(code) != 0) return;
  // The limits are decimal numbers written with the machine's settings; a bad one fails the record.
  const auto limite = [&](const char* nom) {
    const std::string v = champ(nom);
    // An empty limit is written as zero.
    return KELValSQL::Monnaie(v.empty() ? Currency() : Currency::DepuisDouble(StrToFloat(v)));
  };
  const std::string decimales = champ("INQTE_DEC");
  const std::string requete =
      "INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES (" +
      Sql().Texte(code) + ", " + Sql().Texte(champ("INQTE_LIB")) + ", " +
      std::to_string(KELChaine::ConvertirEnEntier(decimales, true)) + ", " + limite("INQTE_MINQTE") + ", " +
      limite("INQTE_MAXQTE") + ", " + limite("INQTE_MINPRIXUNI") + ", " + limite("INQTE_MAXPRIXUNI") + ")";
  // The code is recorded only after the whole statement is built. A limit that cannot be read
  // raises before this point, so a later record or entry line can still create the unit.
  ListeUnite.insert(code);
  ListeInsertUnite.push_back(requete);
}

}  // namespace kel
