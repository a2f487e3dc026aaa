// The firm-client dossier recovery: see U_RecuperationDossierQUIB.h for what it promises. The commons rows
// are written through table datasets (values bound); the few statements built here take their values as
// literals of the Jet SQL-literal helper, so a code of the firm-client side never changes what they do.
#include "integration/interchange/U_RecuperationDossierQUIB.h"

#include <cstdlib>
#include <set>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"
#include "integration/interchange/OutilsImportationInternes.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// A value sent back to the firm-client side: the property of the component dossier it names.
void EcrireValeurDossier(KELQuibClientCOM::Dossier& Dossier, const std::string& Propriete, const std::string& Valeur) {
  // The chain compares names exactly, letter case included, and a name that matches no branch
  // changes nothing and gives no error. A property newly passed to Renvoyer therefore needs its
  // own branch here, spelled the same way.
  if (Propriete == "typeRegimeFiscal") Dossier.TypeRegimeFiscal = Valeur;
  else if (Propriete == "regimeFiscal") Dossier.RegimeFiscal = Valeur;
  else if (Propriete == "regimeTva") Dossier.RegimeTva = Valeur;
  else if (Propriete == "regimeImposition") Dossier.RegimeImposition = Valeur;
  else if (Propriete == "tenue") Dossier.Tenue = Valeur;
  else if (Propriete == "integrationFiscale") Dossier.IntegrationFiscale = Valeur;
  else if (Propriete == "depenseRecette") Dossier.DepenseRecette = Valeur;
}

void Tracer(const std::string& Texte) { KELLog::Ecrire("TRecuperationDossierQUIB", Texte); }

using outils_importation::Sql;

// Characters Debut (1-based) to Fin of a text, fewer at its end.
std::string Caracteres(const std::string& Texte, size_t Debut, size_t Fin) {
  // Inclusive bounds become a zero-based start and a length: 7 to 11 gives start 6 and length 5.
  // Debut must be at least 1, since 0 - 1 would wrap around in an unsigned type.
  return utf8::Milieu(Texte, Debut - 1, Fin - Debut + 1);
}

// A text made of blanks counts as empty, so the tests below agree with the trimmed values that are
// written to the columns.
bool Vide(const std::string& Texte) { return Trim(Texte).empty(); }

// The code is a key of a commons table.
bool CleConnue(const std::string& Table, const std::string& Colonne, const std::string& Code) {
  // Table and Colonne enter the statement as they are and must stay names fixed in the code; Code
  // alone goes through the literal helper. Callers trim it first, because the comparison is made
  // on the text as given.
  return KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT " + Colonne + " FROM " + Table + " WHERE (" + Colonne +
                                                          " = " + Sql().Texte(Code) + ")") > 0;
}

// The criterion comes without WHERE and with its terms in parentheses, so that the bank queries
// can append further AND conditions to it.
std::string CleDossier(const std::string& CabCode, const std::string& DosCode) {
  return "(CAB_CODE = " + Sql().Texte(CabCode) + ") AND (DOS_CODE = " + Sql().Texte(DosCode) + ")";
}

}  // namespace

TRecuperationDossierQUIB::TRecuperationDossierQUIB()
    : AttenteDossierQUIB(std::make_unique<TAttente>("AttenteDossierQUIB")) {}

TRecuperationDossierQUIB::~TRecuperationDossierQUIB() = default;

// ---- Text rules ---------------------------------------------------------------------------------------------------

void TRecuperationDossierQUIB::DecouperAdresseDossier(const std::string& Adresse, std::string& Numero,
                                                      std::string& Voie) {
  // The first comma counts as a blank, then a leading digit makes the whole first word the number:
  // "12, rue Haute" gives "12" and "rue Haute", "12bis rue Haute" gives "12bis" and "rue Haute". A
  // text that does not start with a digit goes entirely to Voie and leaves Numero empty.
  std::string texte = Adresse;
  const size_t virgule = texte.find(',');
  if (virgule != std::string::npos) texte[virgule] = ' ';
  Numero.clear();
  if (!texte.empty() && texte[0] >= '0' && texte[0] <= '9') {
    const size_t espace = texte.find(' ');
    // Without a space, espace is npos: substr then takes the whole text as the number. The test on
    // the next line is needed because npos + 1 wraps to 0, which would return the same text again
    // as the street.
    Numero = texte.substr(0, espace);
    texte = espace == std::string::npos ? std::string() : texte.substr(espace + 1);
  }
  if (!texte.empty() && texte[0] == ' ') texte.erase(0, 1);
  Voie = Trim(texte);
}

void TRecuperationDossierQUIB::DecouperAdresseBanque(const std::string& Adresse, std::string& Numero,
                                                     std::string& Voie) {
  // The number is at most four characters long and must start with a digit. One character above
  // '9' is accepted right after a digit and ends the number, because the next turn finds it in
  // precedent: "12B rue Haute" gives "12B" and "rue Haute", while "Place Haute" gives an empty
  // number.
  size_t n = 0;
  while (n < 4 && n < Adresse.size()) {
    const char c = Adresse[n];
    const char precedent = n == 0 ? c : Adresse[n - 1];
    if (c < '0' || precedent > '9') break;
    ++n;
  }
  Numero = Adresse.substr(0, n);
  Voie = Trim(Adresse.substr(n));
}

TDateTime TRecuperationDossierQUIB::DateQuib(const std::string& Valeur) {
  // Reads yyyymmdd and ignores what follows the eighth character: "20240131" is 31 January 2024. A
  // short, non-numeric or impossible date gives 0, which the callers take as no date. The length
  // test must come first, since substr raises when its start lies beyond the end of the text.
  const std::string v = Trim(Valeur);
  int annee = 0, mois = 0, jour = 0;
  TDateTime date = 0;
  if (v.size() < 8 || !TryStrToInt(v.substr(0, 4), annee) || !TryStrToInt(v.substr(4, 2), mois) ||
      !TryStrToInt(v.substr(6, 2), jour) || !TryEncodeDate(annee, mois, jour, date))
    return 0;
  return date;
}

std::string TRecuperationDossierQUIB::ModeReglement(const std::string& CodeReglement) {
  // Six codes pass unchanged and "A" becomes "B"; whatever else comes in, a blank code included,
  // is stored as "R", so the column always receives a value.
  const std::string code = Trim(CodeReglement);
  if (code == "P" || code == "L" || code == "C" || code == "E" || code == "T" || code == "V") return code;
  if (code == "A") return "B";
  return "R";
}

std::string TRecuperationDossierQUIB::RegimeFiscal(const std::string& Regime) {
  // Blank and "RC" are both stored as "RN". MettreAJourDossier undoes this for the SCI plan when
  // it sends the regime back, giving "RC" instead of "RN".
  const std::string r = Trim(Regime);
  return r.empty() || r == "RC" ? "RN" : r;
}

// ---- The call -----------------------------------------------------------------------------------------------------

bool TRecuperationDossierQUIB::GererDossierQUIB(const std::string& CabCode, const std::string& DosCode,
                                                bool ForcerMiseAJour, bool CommunsUniquement,
                                                std::string& StatutDossier) {
  // The three flags are raised by MettreAJourParametres and read by the recipients loop further
  // down; clearing them here keeps one call's result out of the next. When the connection fails,
  // the method returns with StatutDossier untouched.
  ForcerSIE = ForcerConseil = ForcerOGA = false;
  std::unique_ptr<TIConnexion> connexion = CreerConnexionQuib();
  if (!connexion || !connexion->MySqlAccessible() || !connexion->Connecter()) return false;
  Tracer("DllCom: début de mise à jour du dossier: " + DosCode + " du cabinet " + CabCode);

  // The link and the recipients table belong to this call only.
  struct TFinAppel {
    // The destructor runs on every return below and when an exception passes through. Being
    // declared after connexion, finAppel is destroyed before it, so the link and the dossier's
    // content are released while the connection object still exists.
    TRecuperationDossierQUIB& R;
    ~TFinAppel() {
      R.LiaisonDossier.reset();
      R.TableDestinataire.reset();
      TLiaisonDossier::LibererTypeIDossier(R.DossierQUIB);
      R.DossierQUIB = TypeIDossier();
    }
  } finAppel{*this};

  const TAppli& appli = AppliEnCours();
  const bool compta = appli.count(aCompta) > 0, paie = appli.count(aPaie) > 0;
  // The second argument is 2 as soon as aPaie is present, even with aCompta; the synchronisation
  // tests below use the same numbers, 1 going with compta and 2 with paie.
  std::shared_ptr<KELQuibClientCOM::Dossier> dossierQuib = connexion->RecupererDossierProduction(DosCode, paie ? 2 : 1);
  if (dossierQuib) LiaisonDossier = std::make_unique<TLiaisonDossier>(dossierQuib);
  if (!LiaisonDossier) {
    const std::string erreur = connexion->MessageErreur();
    // With no dossier returned, the connection's message tells the two cases apart: a text is an
    // error shown to the user, a blank one means that the dossier was not found, which is only
    // traced and reported through StatutDossier.
    if (!Vide(erreur)) {
      KelMessageDlg::Afficher(erreur, mtError, mbOKSeul);
      Tracer(erreur);
      StatutDossier = erreur;
    } else {
      Tracer("DllCom: mise à jour abandonnée, le dossier " + DosCode + " n'existe pas dans QUIB");
      StatutDossier = "Le dossier " + DosCode + " n'a pas été créé car il n'a pas été trouvé dans QUIB.";
    }
    // The company code is emptied so that the one of a dossier handled earlier does not stay in
    // force. The commons row then loses ADR_CODE, the column that MettreAJourDossier fills with
    // the code of the QUIB dossier; a row already blank there is not opened for editing.
    DataModuleBDDCompta().CodeSocieteQuib.clear();
    TKELTable& dossier = *DataModuleBDDCommun().TableDOSSIER();
    TIndexProvisoire index(dossier, "PrimaryKey");
    if (dossier.FindKey({Variant(CabCode), Variant(DosCode)}) && !Vide(dossier.FieldByName("ADR_CODE").AsString())) {
      KELBdd::EditerEnreg(dossier);
      dossier.FieldByName("ADR_CODE").SetAsString("");
      KELBdd::ValiderOuAnnulerEnreg(dossier);
    }
    return false;
  }

  // The update methods read their values from this member, so it has to be filled before any of
  // them is called.
  DossierQUIB = LiaisonDossier->ConvertirIKELDossierEnTypeIDossier(*dossierQuib);
  if (ForcerMiseAJour || (compta && LiaisonDossier->NecessiteSynchro(1)) || (paie && LiaisonDossier->NecessiteSynchro(2))) {
    // A failed update leaves the synchronisation due, so that the next call tries again.
    if (MettreAJourDossier(CabCode, DosCode, *connexion, StatutDossier, CommunsUniquement)) {
      if (compta)
        LiaisonDossier->MajSynchro(1);
      else if (paie)
        LiaisonDossier->MajSynchro(2);
    }
  }

  // This has to follow MettreAJourDossier: the table below copies the Force flags at the moment it
  // is built, and the parameters update is what raises them. The loop runs even when no dossier
  // update was due.
  if (compta) {
    const struct {
      const std::shared_ptr<KELQuibClientCOM::Dossier>& Destinataire;
      bool Force;
      const char* Genre;
    } destinataires[] = {{DossierQUIB.OGA, ForcerOGA, "OGA"},
                         {DossierQUIB.SIE, ForcerSIE, "SIE"},
                         {DossierQUIB.Conseil, ForcerConseil, "CEC"}};
    for (const auto& d : destinataires) {
      // The null test comes first because the other two dereference the recipient. One whose
      // synchronisation is not due is still written when its flag says that the DESTINATAIRE table
      // lacked it.
      if (!d.Destinataire || Vide(d.Destinataire->Code) || !(d.Destinataire->isSynchroNecessaire(1) || d.Force))
        continue;
      MettreAJourDestinataire(*d.Destinataire, d.Genre);
      // Marked after the write, so that an exception in MettreAJourDestinataire leaves the
      // recipient due for the next call.
      d.Destinataire->MajSynchro(1);
    }
    TableDestinataire.reset();
  }
  DataModuleBDDCompta().CodeSocieteQuib = DossierQUIB.Societe ? DossierQUIB.Societe->Code : std::string();
  // True means that the dossier was found in QUIB, not that it was updated: a failed update also
  // ends here, and StatutDossier carries its message. When no update was due, StatutDossier keeps
  // what the caller had put in it.
  return true;
}

void TRecuperationDossierQUIB::Renvoyer(const std::string& Propriete, const std::string& Valeur,
                                        bool& ModificationsAEnvoyer) {
  // The value is set on the component dossier and the flag raised; the sending itself happens
  // once, at the end of MettreAJourDossier, for all the values gathered on the way.
  EcrireValeurDossier(*LiaisonDossier->KELDossier(), Propriete, Valeur);
  ModificationsAEnvoyer = true;
}

// ---- The dossier --------------------------------------------------------------------------------------------------

bool TRecuperationDossierQUIB::MettreAJourDossier(const std::string& CabCode, const std::string& DosCode,
                                                  TIConnexion& Connexion, std::string& StatutDossier,
                                                  bool CommunsUniquement) {
  // Values go both ways here. A value given by QUIB is written to the DOSSIER row; for the
  // regimes, Tenue and IntegrationFiscale, a blank one is answered with what the row holds,
  // through Renvoyer. The row stays in a single edit from FindKey to its validation, so an
  // exception before that point can still cancel it whole.
  const TypeIDossier& q = DossierQUIB;
  const bool compta = AppliEnCours().count(aCompta) > 0;
  TKELTable& dossier = *DataModuleBDDCommun().TableDOSSIER();
  bool envoyer = false;
  try {
    TIndexProvisoire index(dossier, "PrimaryKey");
    std::string issue;
    if (dossier.FindKey({Variant(CabCode), Variant(DosCode)})) {
      KELBdd::EditerEnreg(dossier);
      issue = "mis à jour.";
    } else {
      // A creation with compta requires a readable start date for the current year; a missing
      // ExerciceCourant is read as an empty text, hence as 0. An existing dossier does not go
      // through this test.
      if (compta && DateQuib(q.ExerciceCourant ? q.ExerciceCourant->DateDebut : std::string()) == 0) {
        KelMessageDlg::Afficher("Création du dossier impossible ! \r\nVous devez renseigner les dates de l'exercice "
                                "en cours dans QUIB.\r\nL'application va se fermer !",
                                mtError, mbOKSeul);
        FermerCommun(AppliEnCours(), nullptr);
        // std::exit does not destroy the local objects of the calling functions, so the closing of
        // the commons has to be called explicitly before it.
        std::exit(1);
      }
      KELBdd::AjouterEnreg(dossier);
      dossier.FieldByName("CAB_CODE").SetAsString(CabCode);
      dossier.FieldByName("DOS_CODE").SetAsString(DosCode);
      issue = "créé.";
    }
    const auto texte = [&dossier](const char* Colonne, const std::string& Valeur) {
      dossier.FieldByName(Colonne).SetAsString(Trim(Valeur));
    };
    // Reads the column back from the row being edited, so the tests below see the value it holds
    // after the assignment, default included, and not the one QUIB supplied.
    const auto valeur = [&dossier](const char* Colonne) { return Trim(dossier.FieldByName(Colonne).AsString()); };

    dossier.FieldByName("DOS_MORALE").SetAsBoolean(q.Morale);
    texte("DOS_TITRE", q.LibTitre);
    texte("DOS_RS", q.Nom);
    texte("DOS_PRENOM", q.Prenom);
    texte("ADR_CODE", q.Code);

    // A dossier with DOS_MAJADR set keeps its own address: none of the address columns, country
    // included, is touched.
    if (!dossier.FieldByName("DOS_MAJADR").AsBoolean()) {
      std::string numero, voie;
      DecouperAdresseDossier(q.Adresse1, numero, voie);
      texte("DOS_NUM_VOIE", numero);
      texte("DOS_NAT_VOIE", voie);
      texte("DOS_HAMEAU", q.Adresse2);
      texte("DOS_CPLT", q.Adresse3);
      texte("DOS_POSTAL", q.CodePostal);
      texte("DOS_BUREAU", q.Ville);
      // An unknown or blank country code leaves the country already in the row, instead of storing
      // a code that EDI_PAYS does not have.
      if (!Vide(q.CodeA2Pays) && CleConnue("EDI_PAYS", "EDI_CODE", Trim(q.CodeA2Pays))) texte("DOS_PAYS", q.CodeA2Pays);
    }

    texte("DOS_TEL", q.Telephone1);
    texte("DOS_TEL2", q.Telephone2);
    texte("DOS_FAX", q.Fax);
    texte("DOS_ADR_EMAIL", q.Email);
    texte("DOS_NAF", q.CodeNAF);
    // A SIRET is the nine digits of the SIREN followed by the five of the NIC: "12345678900012"
    // gives "123456789" and "00012". A shorter text gives shorter or empty parts.
    const std::string siret = Trim(q.SIRET);
    texte("DOS_SIREN", Caracteres(siret, 1, 9));
    texte("DOS_NIC", Caracteres(siret, 10, 14));
    // In a French VAT number the two characters after "FR" are the key, and the SIREN follows:
    // "FR32123456789" gives "32" here. The number of the assujetti unique below is cut in the same
    // way, its SIREN taken from characters 5 to 13.
    texte("DOS_CEE", Caracteres(Trim(q.NumeroTVA), 3, 4));

    const std::string tvaAu = Trim(q.NumTvaIntraAssujettiUnique);
    texte("DOS_SIREN_AU", Caracteres(tvaAu, 5, 13));
    texte("DOS_CEE_AU", Caracteres(tvaAu, 3, 4));
    const std::string au = q.DossierAssujettiUnique ? Trim(q.DossierAssujettiUnique->Code) : std::string();
    // The lookup through the connection is made only for a code that is not blank; otherwise the
    // column is emptied.
    texte("DOS_AU", au.empty() ? std::string() : Connexion.GetDossier(au).CodeCompta);
    texte("DOS_REG_AU", q.RegimeTvaIntraAssujettiUnique);
    dossier.FieldByName("DOS_SORTIE_AU").SetAsBoolean(q.SortieAssujettiUnique);
    texte("DOS_TYPE_AU", q.TypeAssujettiUnique == 1 ? "M" : (q.TypeAssujettiUnique == 2 ? "A" : "N"));
    texte("DOS_STA_AU", "2800");

    texte("TIER_REGL", ModeReglement(q.CodeReglement));

    const std::string typeRegime = Trim(q.TypeRegimeFiscal);
    // A blank type and one absent from PLAN_REFERENCE both give "BIC", but only the blank one is
    // sent back: an unknown code stays as it is on the QUIB side.
    texte("PR_CODE", !typeRegime.empty() && CleConnue("PLAN_REFERENCE", "PR_CODE", typeRegime) ? typeRegime : "BIC");
    const std::string plan = valeur("PR_CODE");
    if (typeRegime.empty() && !plan.empty()) Renvoyer("typeRegimeFiscal", plan, envoyer);

    texte("DOS_REG_FISC", RegimeFiscal(q.RegimeFiscal));
    // The conditional covers the whole value sent: a blank regime is stored as "RN", then goes
    // back as "RC" for the SCI plan and as "RN" for the others. Nothing is sent for ASS, and the
    // two regimes below follow the same exclusion.
    if (Trim(q.RegimeFiscal).empty() && !valeur("DOS_REG_FISC").empty() && plan != "ASS")
      Renvoyer("regimeFiscal", plan == "SCI" && valeur("DOS_REG_FISC") == "RN" ? "RC" : valeur("DOS_REG_FISC"), envoyer);

    texte("DOS_FRP", q.FRP);
    texte("DOS_CDI", q.CodeCDI);
    texte("DOS_INSEE", q.CodeINSEE);

    texte("DOS_REG", Vide(q.RegimeTva) ? "NI" : q.RegimeTva);
    if (Trim(q.RegimeTva).empty() && !valeur("DOS_REG").empty() && plan != "ASS")
      Renvoyer("regimeTva", valeur("DOS_REG"), envoyer);

    if (plan == "BNC") {
      texte("DOS_IMP", "R");
    } else {
      std::string imposition = Trim(q.RegimeImposition);
      // The column holds one letter, and a text starting with neither S nor R is read from its
      // second character: "IS" gives "S", "R" stays "R". When nothing is left, as for "I" alone,
      // the column keeps its value. The sending below puts the "I" back in front.
      if (!imposition.empty() && imposition[0] != 'S' && imposition[0] != 'R') imposition = Caracteres(imposition, 2, 2);
      if (!imposition.empty()) texte("DOS_IMP", imposition.substr(0, 1));
    }
    if (Trim(q.RegimeImposition).empty() && !valeur("DOS_IMP").empty() && plan != "ASS")
      Renvoyer("regimeImposition", "I" + valeur("DOS_IMP"), envoyer);

    texte("DOS_INSP", q.INSP);

    // A blank type leaves the three group columns alone. With a type, the parent is kept only for
    // "F", its accounting code being preferred to its QUIB code; for another type DOS_GRP_MERE is
    // emptied.
    if (!Vide(q.TypeIntegrationFiscale)) {
      const std::string type = Trim(q.TypeIntegrationFiscale);
      texte("DOS_GRP_TYPE", type == "N" ? "R" : type);
      dossier.FieldByName("DOS_GRP_SORTIE").SetAsBoolean(q.SSF);
      std::string mere;
      if (type == "F" && q.SocieteMere)
        mere = Vide(q.SocieteMere->CodeCompta) ? q.SocieteMere->Code : q.SocieteMere->CodeCompta;
      texte("DOS_GRP_MERE", mere);
    }

    dossier.FieldByName("DOS_DAT_SORTIE").SetAsDateTime(DateQuib(q.DateSortie));
    if (!Vide(q.LibActivite)) texte("DOS_PROFESSION", q.LibActivite);
    dossier.FieldByName("DOS_ARRET_ACTIVITE").SetAsInteger(q.ArretActivite);
    if (!Vide(q.JurCodeInsee) && CleConnue("STATUT", "STA_CODE", Trim(q.JurCodeInsee))) texte("STA_CODE", q.JurCodeInsee);

    const TDateTime debutExercice = DateQuib(q.ExerciceCourant ? q.ExerciceCourant->DateDebut : std::string());
    // The dates of the year are filled in only while the dossier has no start date, so a later
    // recovery does not move a year already set.
    if (dossier.FieldByName("DOS_DEB_EX0").AsDateTime() == 0 && debutExercice != 0) {
      dossier.FieldByName("DOS_DEB_EX0").SetAsDateTime(debutExercice);
      dossier.FieldByName("DOS_FIN_EX0").SetAsDateTime(DateQuib(q.ExerciceCourant ? q.ExerciceCourant->DateFin : std::string()));
      texte("DOS_MON_EX0", "E");
    }

    texte("CPT_CODE", q.NumeroCompte);

    // Read before the column can change: the comparison with tenueApres at the end decides whether
    // the open dossier's OGBIC00_TENUE entry has to follow.
    const bool tenueAvant = dossier.FieldByName("DOS_TENUE").AsBoolean();
    const std::string tenue = Trim(q.Tenue);
    if (tenue.empty())
      Renvoyer("tenue", tenueAvant ? "1" : "0", envoyer);
    else
      dossier.FieldByName("DOS_TENUE").SetAsBoolean(tenue == "1");
    // The column states the opposite of the QUIB value: "0" stores true, any other text stores
    // false, and a blank sends "0" back when the column is true, "1" when it is false.
    const std::string integration = Trim(q.IntegrationFiscale);
    if (integration.empty())
      Renvoyer("integrationFiscale", dossier.FieldByName("DOS_GRP_NON_INTEGRE_FISC").AsBoolean() ? "0" : "1", envoyer);
    else
      dossier.FieldByName("DOS_GRP_NON_INTEGRE_FISC").SetAsBoolean(integration == "0");
    const bool tenueApres = dossier.FieldByName("DOS_TENUE").AsBoolean();

    // Called while the dossier row is still being edited, because it may set BQE_CODE in that row;
    // after the validation that assignment would have no open edit to go into.
    MettreAJourBanques(CabCode, DosCode, dossier);

    KELBdd::ValiderOuAnnulerEnreg(dossier);
    Tracer("DllCom: mise à jour du dossier " + DosCode + " du cabinet " + CabCode + " terminée !");

    // The dossier's own databases are those of the open dossier: nothing to write when none is open.
    const bool dossierOuvert = DossierOuvert();
    // The dossier row has been validated by now. An exception from these two calls goes to the
    // catch below, which returns false and so leaves the synchronisation due, but it does not take
    // back the row's new values.
    if (!CommunsUniquement && compta && dossierOuvert) {
      MettreAJourParametres(envoyer);
      MettreAJourNombreParts();
    }

    TKELTable& cabinet = *DataModuleBDDCommun().TableCABINET();
    TIndexProvisoire indexCabinet(cabinet, "PrimaryKey");
    // The mark is written only where the column is blank, so a value already there, whatever it
    // is, is kept.
    if (cabinet.FindKey({Variant(CabCode)}) && Vide(cabinet.FieldByName("CAB_QUIB_CLIENT").AsString())) {
      KELBdd::EditerEnreg(cabinet);
      cabinet.FieldByName("CAB_QUIB_CLIENT").SetAsString("O");
      KELBdd::ValiderOuAnnulerEnreg(cabinet);
    }
    Tracer("DllCom: mise à jour du champ QUIB du cabinet terminée");

    if (envoyer) {
      std::unique_ptr<TDossierClient> service = CreerDialogueQuibClient<TDossierClient>(false);
      // Sent after the local writes, and a failure is only traced: the method still returns true.
      // The null test on service comes first because the later tests, like the messages, go
      // through the pointer.
      if (!service || !service->Connecter() || !service->CreerModificationDossier(LiaisonDossier->KELDossier())) {
        Tracer("Erreur envoi dossier QUIB : " + (service ? service->MessageErreur() : std::string()));
        Tracer("Erreur envoi dossier QUIB : " + (service ? service->MessageErreurComplet() : std::string()));
      }
    }

    if (dossierOuvert) {
      DataModuleBDDCommun().InitialiserDossier(CodeDossierEnCours(), false);
      if (compta) DataModuleBDDCompta().ChargerModeReglBqDossier();
      if (compta && tenueAvant != tenueApres) MettreAJourTenue(tenueApres);
    }
    StatutDossier = "Le dossier " + DosCode + " a bien été " + issue;
    return true;
  } catch (const std::exception& e) {
    // The table belongs to the commons module and outlives this call, so a row left in edit or
    // insertion would be met by its next user. The state is tested because the exception may come
    // after the row was validated.
    if (dossier.State() == dsEdit || dossier.State() == dsInsert) dossier.Cancel();
    KelMessageDlg::Afficher("Problème dans la mise à jour du dossier avec les informations QUIB !\r\n" +
                                MessageException(e),
                            mtError, mbOKSeul);
    StatutDossier = "Erreur de récupération des informations du dossier " + DosCode + ".";
    return false;
  }
}

void TRecuperationDossierQUIB::MettreAJourBanques(const std::string& CabCode, const std::string& DosCode,
                                                  TKELTable& Dossier) {
  // Codes of the banks updated or created in this run. The deletion below spares them, and with an
  // empty list from QUIB the set stays empty, so that all the marked banks of the dossier go.
  std::set<int32_t> vues;
  if (!DossierQUIB.Banques.empty()) {
    std::unique_ptr<TKELTable> banque = KELBdd::CreerTable("DB_C_COMMUN", "BANQUE", "PrimaryKey");
    for (const TypeBanque& b : DossierQUIB.Banques) {
      const std::string rib = Trim(b.RIB);
      // The RIB is read with a separator at positions 6 and 12: "12345 67890 ABCDEFGHIJK" gives
      // "12345", "67890" and "ABCDEFGHIJK". What follows position 23 is ignored.
      const std::string etab = Caracteres(rib, 1, 5), guichet = Caracteres(rib, 7, 11), compte = Caracteres(rib, 13, 23);
      std::string critere = CleDossier(CabCode, DosCode);
      if (!rib.empty())
        critere += " AND (BQE_ETAB = " + Sql().Texte(etab) + ") AND (BQE_GUICHET = " + Sql().Texte(guichet) +
                   ") AND (BQE_CPT = " + Sql().Texte(compte) + ")";
      else
        critere += " AND (BQE_IBAN = " + Sql().Texte(utf8::Debut(Trim(b.IBAN), 35)) + ")";
      // Jet stores True as -1, so ascending order puts the banks already marked first: when
      // several rows match the same account, a recovered one is taken before one entered by hand.
      std::unique_ptr<TKELQuery> trouvee =
          KELBdd::CreerRequete("DB_C_COMMUN", "SELECT BQE_CODE FROM BANQUE WHERE " + critere + " ORDER BY BQE_RECUP_QUIB");
      if (!trouvee->Eof() && banque->FindKey({Variant(trouvee->FieldByName("BQE_CODE").AsInteger())})) {
        KELBdd::EditerEnreg(*banque);
      } else {
        // The commons' bank code is a plain key: the next free number.
        std::unique_ptr<TKELQuery> max = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT MAX(BQE_CODE) FROM BANQUE");
        // MAX over an empty table returns one row holding null, hence the null test, and the first
        // code is then 1; a highest code of 41 gives 42. As the row is validated before the next
        // bank is handled, the following query counts it.
        const int32_t code = (max->Eof() || max->Fields()[0]->IsNull() ? 0 : max->Fields()[0]->AsInteger()) + 1;
        KELBdd::AjouterEnreg(*banque);
        banque->FieldByName("BQE_CODE").SetAsInteger(code);
      }
      TKELTable& t = *banque;
      const auto texte = [&t](const char* Colonne, const std::string& Valeur) {
        t.FieldByName(Colonne).SetAsString(Trim(Valeur));
      };
      if (!Vide(b.Domiciliation)) texte("BQE_DOM", b.Domiciliation);
      texte("BQE_LIB", b.Libelle);
      texte("BQE_ETAB", etab);
      texte("BQE_GUICHET", guichet);
      texte("BQE_CPT", compte);
      texte("CAB_CODE", CabCode);
      texte("DOS_CODE", DosCode);
      texte("BQE_IBAN", b.IBAN);
      texte("BQE_SWIFT", b.BIC);
      std::string numero, voie;
      DecouperAdresseBanque(b.Adresse1, numero, voie);
      texte("BQE_NUM_VOIE", numero);
      texte("BQE_NAT_VOIE", voie);
      texte("BQE_HAMEAU", b.Adresse2);
      texte("BQE_CPLT", b.Adresse3);
      texte("BQE_BUREAU", b.Ville);
      texte("BQE_POSTAL", b.CodePostal);
      if (!Vide(b.RUM)) {
        // BQE_DATE_FRST goes with the mandate: a different RUM replaces it when QUIB gives a
        // readable date, whereas an unchanged RUM keeps the stored date, filled further down only
        // if it is null or 0. A blank RUM leaves these columns as they are.
        if (Trim(b.RUM) != Trim(t.FieldByName("BQE_RUM").AsString())) {
          texte("BQE_RUM", b.RUM);
          if (DateQuib(b.DDateFrst) != 0) t.FieldByName("BQE_DATE_FRST").SetAsDateTime(DateQuib(b.DDateFrst));
        }
        if (DateQuib(b.DDateRum) != 0) t.FieldByName("BQE_DATE_RUM").SetAsDateTime(DateQuib(b.DDateRum));
        if ((t.FieldByName("BQE_DATE_FRST").IsNull() || t.FieldByName("BQE_DATE_FRST").AsDateTime() == 0) &&
            DateQuib(b.DDateFrst) != 0)
          t.FieldByName("BQE_DATE_FRST").SetAsDateTime(DateQuib(b.DDateFrst));
      }
      // A bank entered by hand that matched the account receives the mark too; from then on it is
      // subject to the deletion below if QUIB stops listing it.
      t.FieldByName("BQE_RECUP_QUIB").SetAsBoolean(true);
      const int32_t code = t.FieldByName("BQE_CODE").AsInteger();
      KELBdd::ValiderOuAnnulerEnreg(t);
      // The default bank is proposed only to a dossier that has none, so a choice already made
      // there stays. The Dossier row must be in edit or insertion, as it is when
      // MettreAJourDossier calls this.
      if (b.IsDefaut && Dossier.FieldByName("BQE_CODE").AsInteger() == 0) Dossier.FieldByName("BQE_CODE").SetAsInteger(code);
      vues.insert(code);
    }
  }
  // The banks this recovery brought before and the firm-client side no longer has; banks entered by hand
  // (without the mark) stay.
  std::vector<int32_t> aSupprimer;
  std::unique_ptr<TKELQuery> marquees =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT BQE_CODE FROM BANQUE WHERE " + CleDossier(CabCode, DosCode) +
                                              " AND (BQE_RECUP_QUIB = " + Sql().Booleen(true) + ")");
  for (; !marquees->Eof(); marquees->Next()) {
    const int32_t code = marquees->FieldByName("BQE_CODE").AsInteger();
    if (vues.count(code) == 0) aSupprimer.push_back(code);
  }
  // The codes were gathered first and the query is released here, so that no deletion runs while
  // the same table is still being read.
  marquees.reset();
  for (int32_t code : aSupprimer) KELBdd::ExecuterSQL("DB_C_COMMUN", Format("DELETE FROM BANQUE WHERE (BQE_CODE = %d)", code));
}

// ---- The open dossier ---------------------------------------------------------------------------------------------

void TRecuperationDossierQUIB::MettreAJourParametres(bool& ModificationsAEnvoyer) {
  const TypeIDossier& q = DossierQUIB;
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  // The move of the bank-statement settings and the parameters are kept together; a failure leaves both as
  // they were, the parameters' row left in no half-changed edit for the next post.
  TTransactionEcriture ensemble(KELBdd::ObtenirBase("DB_D_COMPTA"));
  KELBdd::EditerEnreg(parametre);
  try {
    // Force is a reference here, unlike in the recipients table of GererDossierQUIB, so that the
    // loop sets the member flags themselves.
    const struct {
      const std::shared_ptr<KELQuibClientCOM::Dossier>& Destinataire;
      const char* Colonne;
      bool& Force;
    } destinataires[] = {{q.SIE, "PAR_ID_CDI", ForcerSIE},
                         {q.Conseil, "PAR_ID_CONSEIL", ForcerConseil},
                         {q.OGA, "PAR_ID_OGA", ForcerOGA}};
    for (const auto& d : destinataires) {
      TField& colonne = parametre.FieldByName(d.Colonne);
      const std::string code = d.Destinataire ? Trim(d.Destinataire->Code) : std::string();
      // No recipient, or one without a code, sets the column to null. An unchanged code goes on to
      // the next recipient without a query, and its flag stays false.
      if (code.empty()) {
        colonne.Clear();
        continue;
      }
      if (Trim(colonne.AsString()) == code) continue;
      colonne.SetAsString(code);
      // The flag is raised when the newly assigned code has no row in DESTINATAIRE;
      // GererDossierQUIB then writes that recipient even if its synchronisation is not due.
      d.Force = KELBdd::CompterNbEnregRequete("DB_C_COMPTA", "SELECT DEST_CODE FROM DESTINATAIRE WHERE (DEST_CODE = " +
                                                                 Sql().Texte(code) + ")") == 0;
    }
    if (!Vide(q.NumeroAdherentOGA)) parametre.FieldByName("PAR_NUMADH").SetAsString(Trim(q.NumeroAdherentOGA));
    if (q.OGA && !Vide(q.OGA->Code)) {
      // The full date takes precedence; failing it, the year alone stands for its first day,
      // "2023" giving 1 January 2023. A year that StrToDate rejects raises, and the parameters are
      // then left as they were.
      if (DateQuib(q.DateOGA) != 0)
        parametre.FieldByName("PAR_ID_OGA_ANNEE").SetAsDateTime(DateQuib(q.DateOGA));
      else if (!Vide(q.AnneeOGA))
        parametre.FieldByName("PAR_ID_OGA_ANNEE").SetAsDateTime(StrToDate("01/01/" + Trim(q.AnneeOGA)));
    }

    TField& depensesRecettes = parametre.FieldByName("PAR_DEPENSES_RECETTES");
    const std::string choix = Trim(q.DepenseRecette);
    if (choix.empty()) {
      EcrireValeurDossier(*LiaisonDossier->KELDossier(), "depenseRecette", depensesRecettes.AsBoolean() ? "1" : "0");
      ModificationsAEnvoyer = true;
    } else if (choix == "1" && !depensesRecettes.AsBoolean()) {
      depensesRecettes.SetAsBoolean(true);
      KELBdd::ExecuterSQL("DB_D_COMPTA",
                          "UPDATE KEL_BANQUE_PARAM SET KEL_PARAM_CPT_DEP_REC = KEL_PARAM_CPT, KEL_PARAM_CPT = \"\" WHERE "
                          "(KEL_PARAM_CPT NOT LIKE \"C%\") AND (KEL_PARAM_CPT NOT LIKE \"F%\") AND (KEL_PARAM_CPT <> \"\")");
      // The order matters: the settings moved by the UPDATE now have KEL_PARAM_CPT_DEP_REC filled
      // and survive this DELETE, which would remove them if it ran first. The opposite switch
      // below relies on the same order.
      KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM KEL_BANQUE_PARAM WHERE (KEL_PARAM_CPT_DEP_REC = \"\")");
    } else if (choix == "0" && depensesRecettes.AsBoolean()) {
      depensesRecettes.SetAsBoolean(false);
      KELBdd::ExecuterSQL("DB_D_COMPTA",
                          "UPDATE KEL_BANQUE_PARAM SET KEL_PARAM_CPT = KEL_PARAM_CPT_DEP_REC, KEL_PARAM_CPT_DEP_REC = \"\" "
                          "WHERE KEL_PARAM_CPT_DEP_REC <> \"\"");
      KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM KEL_BANQUE_PARAM WHERE (KEL_PARAM_CPT = \"\")");
    }
    // The row is validated inside the transaction, and the transaction itself only after the try
    // block. An exception therefore skips Valider, cancels the edit and goes on to the catch of
    // MettreAJourDossier.
    KELBdd::ValiderOuAnnulerEnreg(parametre);
  } catch (...) {
    if (parametre.State() == dsEdit || parametre.State() == dsInsert) parametre.Cancel();
    throw;
  }
  ensemble.Valider();
  Tracer("DllCom: mise à jour des paramètres du dossier comptabilité terminée");
}

void TRecuperationDossierQUIB::MettreAJourNombreParts() {
  // Zero is taken as no number supplied: an EC_V0 already stored is kept rather than overwritten
  // with 0.
  if (DossierQUIB.NombrePart == 0) return;
  TKELTable& extra = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  TIndexProvisoire index(extra, "PrimaryKey");
  // The key is the code followed by the month, 0 here; a created row must receive the same two
  // values, or the next call would not find it and would add another.
  if (extra.FindKey({Variant(std::string("SNBACTIONS")), Variant(0)})) {
    KELBdd::EditerEnreg(extra);
  } else {
    KELBdd::AjouterEnreg(extra);
    extra.FieldByName("EC_CODE").SetAsString("SNBACTIONS");
    extra.FieldByName("EC_MOIS").SetAsInteger(0);
    extra.FieldByName("EC_REPRISE").SetAsBoolean(true);
  }
  extra.FieldByName("EC_V0").SetAsFloat(DossierQUIB.NombrePart);
  KELBdd::ValiderOuAnnulerEnreg(extra);
  Tracer("DllCom: mise à jour du nombre de part du dossier terminée");
}

void TRecuperationDossierQUIB::MettreAJourTenue(bool Tenue) {
  const std::string libelle = Tenue ? "1 - Tenue" : "2 - Surveillée";
  TKELTable& extra = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  TIndexProvisoire index(extra, "PrimaryKey");
  if (extra.FindKey({Variant(std::string("OGBIC00_TENUE")), Variant(0)})) {
    // A label already right leaves without an edit; a missing row is created with the key searched
    // above.
    if (extra.FieldByName("EC_LIB").AsString() == libelle) return;
    KELBdd::EditerEnreg(extra);
  } else {
    KELBdd::AjouterEnreg(extra);
    extra.FieldByName("EC_CODE").SetAsString("OGBIC00_TENUE");
    extra.FieldByName("EC_MOIS").SetAsInteger(0);
  }
  extra.FieldByName("EC_LIB").SetAsString(libelle);
  KELBdd::ValiderOuAnnulerEnreg(extra);
}

// ---- Recipients ---------------------------------------------------------------------------------------------------

TKELTable& TRecuperationDossierQUIB::Destinataires() {
  // Opened at the first recipient actually written, then shared by the following ones until
  // GererDossierQUIB closes it, so a call with nothing to write does not open the table.
  if (!TableDestinataire) TableDestinataire = KELBdd::CreerTable("DB_C_COMPTA", "DESTINATAIRE", "PrimaryKey");
  return *TableDestinataire;
}

void TRecuperationDossierQUIB::MettreAJourDestinataire(const KELQuibClientCOM::Dossier& Destinataire,
                                                       const std::string& Genre) {
  const std::string code = Trim(Destinataire.Code);
  // "DGI" is excluded by its code: its row, if there is one, is neither created nor changed here.
  if (code.empty() || code == "DGI") return;
  TKELTable& t = Destinataires();
  if (t.FindKey({Variant(code)})) {
    KELBdd::EditerEnreg(t);
  } else {
    KELBdd::AjouterEnreg(t);
    t.FieldByName("DEST_CODE").SetAsString(code);
  }
  // The text is trimmed before it is cut, so leading blanks do not use up the width; the cut
  // counts characters and does not split a UTF-8 sequence.
  const auto texte = [&t](const char* Colonne, const std::string& Valeur, size_t Longueur) {
    t.FieldByName(Colonne).SetAsString(utf8::Debut(Trim(Valeur), Longueur));
  };
  t.FieldByName("DEST_TYPE").SetAsString(Genre);
  texte("DEST_LIB", Destinataire.Nom, 35);
  std::string numero, voie;
  DecouperAdresseBanque(Destinataire.Adresse1, numero, voie);
  t.FieldByName("DEST_NUM_VOIE").SetAsString(numero);
  t.FieldByName("DEST_NOM_VOIE").SetAsString(voie);
  // The two lines share one column: "Bloc A" and "BP 12" give "Bloc A BP 12". When one of them is
  // empty, the trimming in texte removes the joining blank.
  texte("DEST_CPLT", Destinataire.Adresse2 + " " + Destinataire.Adresse3, 35);
  t.FieldByName("DEST_CP").SetAsString(Trim(Destinataire.CodePostal));
  t.FieldByName("DEST_VILLE").SetAsString(Trim(Destinataire.Ville));
  texte("DEST_TEL", Destinataire.Telephone1, 16);
  texte("DEST_FAX", Destinataire.Fax, 16);
  texte("DEST_EMAIL", Destinataire.Email, 64);
  const std::string siret = Trim(Destinataire.SIRET);
  t.FieldByName("DEST_SIREN").SetAsString(Caracteres(siret, 1, 9));
  t.FieldByName("DEST_NIC").SetAsString(Caracteres(siret, 10, 14));
  // A blank approval number keeps the stored one, whereas the other columns above are overwritten
  // even with an empty text.
  if (!Vide(Destinataire.NumeroAgrementOGA)) texte("DEST_AGR_OGA", Destinataire.NumeroAgrementOGA, 6);
  KELBdd::ValiderOuAnnulerEnreg(t);
  Tracer(Format("DllCom: mise à jour du destinataire %s - %s terminée", Genre, Destinataire.Nom));
}

}  // namespace kel
