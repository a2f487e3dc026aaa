// The third parties and dossiers import: see U_ImportTiers.h for the file and what the import promises.
// Owner rows and banks are written through tables (the values never enter SQL text); the one search that is
// a statement, the bank of an owner, takes its values as SQL literals of the Jet dialect, which every
// engine adapts.
#include "integration/U_ImportTiers.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFichier.h"
#include "foundation/KELNombres.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "integration/interchange/U_IntVelta.h"

namespace kel {

namespace {

// Turns the lines of a ";" separated file into owner rows, dossiers of the commons or third
// parties of the open dossier, each with its banks. RecupererLigne sorts lines by their first
// field: a main line goes through the checks, the account, the owner and its bank, while a "#B"
// line adds a bank to the owner before it. FProprietaire carries that owner across lines, so they
// must be handled in file order. The owner table's current row matters too, since third-party
// banks take their TIER_CODE from it. ImporterTiers runs this for the window class, which
// remembers the file in the registry.
constexpr int NbChampsLigne = 71;
constexpr const char* BaseDossier = "DB_D_COMPTA";
constexpr const char* BaseCommun = "DB_C_COMMUN";

const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

// Fields 1 to Nombre of a line (index 0 unused), each read from the file's bytes in the run's code page
// and trimmed; missing ones empty, extra ones ignored. ";" is the same byte in every code page read here,
// so the line is cut before its fields are converted.
std::vector<std::string> Decouper(std::string Octets, int Nombre, bool ConversionOEM) {
  // The vector has its full size from the start, so callers index a field without checking: "A;B"
  // fills fields 1 and 2 and leaves the others empty.
  std::vector<std::string> champs(static_cast<size_t>(Nombre) + 1);
  for (int i = 1; i <= Nombre && !Octets.empty(); ++i) {
    const std::string champ = KELChaine::ExtraireEltSyntaxical(Octets, ';');
    champs[static_cast<size_t>(i)] =
        Trim(LireChampPosition(champ, TPositionLigne{1, static_cast<int32_t>(champ.size())}, ConversionOEM, true));
  }
  return champs;
}

// An empty text gives the date 0; any other must be a date (a date and a time with AvecHeure).
TDateTime LireDate(const std::string& Texte, bool AvecHeure) {
  if (Texte.empty()) return 0;
  return AvecHeure ? StrToDateTime(Texte) : StrToDate(Texte);
}

// Street number and street name of field 4: the first word is the number when it is numeric.
void SeparerVoie(const std::string& Voie, std::string& Numero, std::string& Nom) {
  // "12 rue Haute" gives "12" and "rue Haute", "rue Haute" gives no number, and "12" alone gives
  // the number with an empty name, since without a blank the first word is the whole text.
  const size_t blanc = Voie.find(' ');
  const std::string premier = Voie.substr(0, blanc);
  if (EstNumerique(premier, false)) {
    Numero = premier;
    Nom = blanc == std::string::npos ? std::string() : Trim(Voie.substr(blanc));
  } else {
    Numero.clear();
    Nom = Voie;
  }
}

bool ModeReglementValide(const std::string& Mode) {
  // Just the first character is tested, so a longer text starting with one of these capitals
  // passes. The empty text is refused before Mode[0] is looked at.
  return !Mode.empty() && std::string("BCELPT").find(Mode[0]) != std::string::npos;
}

void Ecrire(TKELTable& Table, const std::string& Colonne, const std::string& Valeur) {
  Table.FieldByName(Colonne).SetAsString(Valeur);
}

// Post of the current row; a failure cancels the row before it is raised, so the table is usable again.
template <typename Remplir>
void Enregistrer(TKELTable& Table, bool Ajout, Remplir&& Remplissage) {
  try {
    if (Ajout)
      KELBdd::AjouterEnreg(Table);
    else
      Table.Edit();
    Remplissage();
    KELBdd::ValiderEnreg(Table);
  } catch (...) {
    Table.Cancel();
    throw;
  }
}

}  // namespace

// The bank fields of a main line (fields 33 to 70) or of a bank line.
struct TInterfImportTiersVELTA::TBanqueLigne {
  std::string Etab, Guichet, Compte, Emetteur, Libelle, Domiciliation, Journal, Iban, Bic, NumVoie, NatVoie, Hameau,
      Complement, Postal, Bureau, Rum;
  TDateTime DateRum = 0, DateFrst = 0;

  // One part of the account number or the IBAN is enough. A line with just a label, an address or
  // a journal describes no bank and is passed over.
  bool AEcrire() const { return !Etab.empty() || !Guichet.empty() || !Compte.empty() || !Iban.empty(); }

  // Field numbers of the members above, in their order, on a main line and on a bank line.
  using TChamps = std::array<int, 18>;
  // The numbers follow the order of the members, not of the file: the eighth member, Iban, is
  // field 50 on a main line and field 9 on a bank line. Adding or moving a member means changing
  // both tables and the pointer list in Lire together.
  static constexpr TChamps ChampsLignePrincipale = {33, 34, 35, 59, 49, 37, 52, 50, 51,
                                                    53, 54, 55, 56, 57, 58, 68, 69, 70};
  static constexpr TChamps ChampsLigneBanque = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

  // The bank of a line; a date that does not convert raises.
  static TBanqueLigne Lire(const std::vector<std::string>& C, const TChamps& Champs) {
    TBanqueLigne b;
    std::string* const textes[] = {&b.Etab,       &b.Guichet, &b.Compte, &b.Emetteur, &b.Libelle, &b.Domiciliation,
                                   &b.Journal,    &b.Iban,    &b.Bic,    &b.NumVoie,  &b.NatVoie, &b.Hameau,
                                   &b.Complement, &b.Postal,  &b.Bureau, &b.Rum};
    // The sixteen texts take entries 0 to 15 of the table; the two dates, which need converting,
    // take 16 and 17.
    for (size_t i = 0; i < std::size(textes); ++i) *textes[i] = C[static_cast<size_t>(Champs[i])];
    b.DateRum = LireDate(C[static_cast<size_t>(Champs[16])], true);
    b.DateFrst = LireDate(C[static_cast<size_t>(Champs[17])], true);
    return b;
  }
};

TInterfImportTiersVELTA::TInterfImportTiersVELTA() = default;
TInterfImportTiersVELTA::~TInterfImportTiersVELTA() = default;

std::string TInterfImportTiersVELTA::NormaliserCompte(const std::string& Code, const std::string& Categorie) {
  std::string resultat;
  for (size_t pos = 0; pos < Code.size();) {
    // Read by character rather than by byte, so an accented letter gives one "_" and not two. The
    // call moves pos on, which is what ends the loop.
    const char32_t c = utf8::Lire(Code, pos);
    const bool garde = c == ' ' || c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    resultat += garde ? static_cast<char>(c) : '_';
  }
  // Without a category the account gets "C": "411 é" becomes "C411 _". Category "G" adds no
  // prefix, and another one is put in front as it stands. Lower-case letters also become "_".
  if (Categorie.empty()) return "C" + resultat;
  if (Categorie == "G") return resultat;
  return Categorie + resultat;
}

void TInterfImportTiersVELTA::AvantImportation() {
  TImportation::AvantImportation();
  // Zero means that no line of that kind has been seen yet in this run; DerniereLigneCoupee and
  // RecupererLigne both rely on it.
  FChampsPrincipale = FChampsBanque = 0;
  if (FDossier) {
    if (!AutoriserFonction("TDOS")) {
      // Without the right, the run is marked as not authorised and the dossier tables are left
      // unopened.
      ImportNonAutorise = true;
      Signaler("Impossible de mettre à jour les dossiers, vous n'avez pas la fonction TDOS !");
      return;
    }
    if (!TableDOSSIER) TableDOSSIER = KELBdd::CreerTable(BaseCommun, "DOSSIER", "PrimaryKey");
    if (!TableBANQUE_DOSSIER) TableBANQUE_DOSSIER = KELBdd::CreerTable(BaseCommun, "BANQUE", "PrimaryKey");
  } else {
    // The index chosen here decides what FindKey takes later: an account code for TIERS, but the
    // cabinet and dossier codes for DOSSIER, opened on its primary key.
    if (!TableTIERS) TableTIERS = KELBdd::CreerTable(BaseDossier, "TIERS", "CPT_CODE");
    if (!TableBANQUE_TIERS) TableBANQUE_TIERS = KELBdd::CreerTable(BaseDossier, "BANQUE", "PrimaryKey");
  }
}

void TInterfImportTiersVELTA::ApresImportation() {
  // The dossiers were written through the import's own table, so the data module's table, when it
  // is open, has to be refreshed to show them.
  if (FDossier && DataModuleBDDCommun().TableDOSSIER() != nullptr)
    KELBdd::RafraichirTables({DataModuleBDDCommun().TableDOSSIER()});
  TImportation::ApresImportation();
}

namespace {

// The number of fields of a line, and the first of them trimmed.
size_t NombreChamps(const std::string& Ligne, std::string& Premier) {
  // Works on a copy because the extraction eats the text. The count is of separators plus one:
  // "#B;a;" has three fields and an empty line has one.
  std::string reste = Ligne;
  Premier = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';'));
  return static_cast<size_t>(std::count(Ligne.begin(), Ligne.end(), ';')) + 1;
}

}  // namespace

bool TInterfImportTiersVELTA::DerniereLigneCoupee(const std::string& Ligne) const {
  std::string type;
  const size_t champs = NombreChamps(Ligne, type);
  if (type == "Cabinet" || type == "CodeEnreg") return false;
  const bool banque = type == "#B";
  const size_t avant = banque ? FChampsBanque : FChampsPrincipale;
  // The last line is taken as cut when it has fewer fields than the shortest line of its kind seen
  // before: after main lines of 71 and 47 fields, 46 is cut and 47 is not. With no such line, the
  // floor is 10 fields for a bank and 15 for an owner. A cut inside the last field does not show.
  return champs < (avant != 0 ? avant : banque ? 10u : 15u);
}

void TInterfImportTiersVELTA::RecupererLigne(std::string& Ligne) {
  {
    std::string premier;
    // Counted on the raw line, because Decouper pads what is missing and the real length would be
    // lost. Heading lines are left out, as they are in the test of the last line.
    const size_t nombre = NombreChamps(Ligne, premier);
    if (premier != "Cabinet" && premier != "CodeEnreg") {
      size_t& moins = premier == "#B" ? FChampsBanque : FChampsPrincipale;
      moins = moins == 0 ? nombre : std::min(moins, nombre);
    }
  }
  const std::vector<std::string> champs = Decouper(Ligne, NbChampsLigne, FConversionOEM);
  const std::string& type = champs[1];
  if (type == "Cabinet" || type == "CodeEnreg") return;
  if (type == "#B")
    TraiterLigneBanque(champs);
  else
    TraiterLignePrincipale(champs);
}

void TInterfImportTiersVELTA::LigneRefusee(const std::string& Ligne) {
  // A bank line refused keeps the owner of the lines before it; any other line (a main line, or one whose kind
  // cannot be read) was meant to be the owner of the bank lines that follow.
  std::string reste = Ligne;
  if (Trim(KELChaine::ExtraireEltSyntaxical(reste, ';')) == "#B") return;
  // With no owner left, the bank lines that follow raise in TraiterLigneBanque instead of being
  // attached to an earlier owner.
  FProprietaire = TProprietaire();
  FCabinetIntDos = FDossierIntDos = FCptCodeIntDos = std::string();
}

void TInterfImportTiersVELTA::TraiterLignePrincipale(const std::vector<std::string>& C) {
  // Cleared before anything can raise, so that a failure in this line does not leave the previous
  // line's owner to receive its banks.
  FProprietaire = TProprietaire();
  FCabinetIntDos = FDossierIntDos = FCptCodeIntDos = std::string();

  // The dates and the bank fields are converted before the first write: a date that does not
  // convert stops the line while nothing of it is stored.
  const TDateTime debutEx = LireDate(C[8], false);
  const TDateTime finEx = LireDate(C[9], false);
  if (!C[13].empty()) KELChaine::ConvertirEnEntier(C[13], true);
  const TBanqueLigne b = TBanqueLigne::Lire(C, TBanqueLigne::ChampsLignePrincipale);
  FCabinetIntDos = C[1];
  FDossierIntDos = C[2];
  FCptCodeIntDos = C[15];

  const std::string nom = C[3].empty() ? "Compte N°" + C[15] : C[3];
  const std::string dossier = C[47].empty() ? C[2] : C[47];
  if (C[15].empty() && FCreerComptes)
    throw EGestion("Il n'y a pas de N° de compte renseigné pour : " + C[1] + dossier + " " + nom);
  if (FDossier && C[1] != CodeCabinetEnCours())
    throw EGestion(
        Format("Le dossier \"%s\" du cabinet \"%s\" ne peut être mis à jour : seuls les dossiers du "
               "cabinet ouvert \"%s\" peuvent l'être !",
               dossier, C[1], CodeCabinetEnCours()));

  std::string compte = C[15];
  // Normalising comes before the cut below, so the prefix counts in the length: in a column of 10,
  // "4110000001" without category becomes "C4110000001" and is kept as "C411000000". Without an
  // open dossier there is no account to create, and the code stays as the file gives it.
  if (FCreerComptes && DossierOuvert()) compte = NormaliserCompte(C[15], C[46]);
  // The code as its column keeps it: a longer one is cut when stored, and looked up whole it would never
  // be found again, so each import would add the account and the owner once more.
  const int taille = (FDossier ? *TableDOSSIER : *TableTIERS).FieldByName("CPT_CODE").Size();
  if (taille > 0) compte = utf8::Debut(compte, static_cast<size_t>(taille));
  // The account comes before the owner that bears its code; if creating it fails, no owner is
  // written.
  if (FCreerComptes && DossierOuvert()) CreerCompte(compte, nom);

  const bool nouveau = FDossier ? EcrireDossier(C, dossier, compte, nom, debutEx, finEx) : EcrireTiers(C, compte, nom);
  // An owner already there in bank-only mode moves neither counter, since its row was left alone.
  if (nouveau) ++FAjoutes;
  else if (!FBanque) ++FCompletes;
  // Set once the owner row is dealt with, and with the codes actually used, the replaced dossier
  // code and the cut account, because later searches must find that same row.
  FProprietaire = TProprietaire{true, C[1], dossier, compte};

  if (!b.AEcrire()) return;
  SignalerLongueursBanque(b, LibelleProprietaire(C[1] + dossier, compte));
  // Passing on whether the owner is new spares the bank search, as a new owner has no bank yet.
  EcrireBanque(b, nouveau, FProprietaire);
}

void TInterfImportTiersVELTA::TraiterLigneBanque(const std::vector<std::string>& C) {
  const TBanqueLigne b = TBanqueLigne::Lire(C, TBanqueLigne::ChampsLigneBanque);
  if (!b.AEcrire()) return;
  SignalerLongueursBanque(b, LibelleProprietaire(FCabinetIntDos + FDossierIntDos, FCptCodeIntDos));
  const bool proprietaireConnu =
      FDossier ? !FCabinetIntDos.empty() && !FDossierIntDos.empty() : !FCptCodeIntDos.empty();
  // Two conditions must hold: the codes that this mode needs were on the main line, and that line
  // got as far as its owner. The message names the bank by its IBAN, or by the three parts of its
  // number when there is none.
  if (!proprietaireConnu || !FProprietaire.Valide)
    throw EGestion(Format("La banque %s n'est pas reprise : elle ne suit aucune ligne %s importée !",
                          !b.Iban.empty() ? b.Iban : b.Etab + " " + b.Guichet + " " + b.Compte,
                          FDossier ? "de dossier" : "de tiers"));
  // Puts TableTIERS back on the owner, since EcrireBanque and ChercherBanque read TIER_CODE from
  // its current row. When the row is not found, no bank is written.
  if (!FDossier && !TableTIERS->FindKey({Variant(FProprietaire.Compte)})) return;
  EcrireBanque(b, false, FProprietaire);
}

std::string TInterfImportTiersVELTA::LibelleProprietaire(const std::string& Dossier, const std::string& Compte) const {
  return FDossier ? "dossier : " + Dossier + " est incomplet" : "tiers : " + Compte + " est incomplet";
}

void TInterfImportTiersVELTA::CreerCompte(const std::string& Code, const std::string& Libelle) {
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // An existing account is left as it is, its label included. The search moves the current row of
  // the data module's own table, as no separate one is opened.
  if (comptes.FindKey({Variant(Code)})) return;
  Enregistrer(comptes, true, [&] {
    Ecrire(comptes, "CPT_CODE", Code);
    Ecrire(comptes, "CPT_CATEG", std::string(1, TypeCompte(Code)));
    Ecrire(comptes, "CPT_LIB", Libelle);
    Ecrire(comptes, "CPT_LETTRABLE", "O");
    Ecrire(comptes, "CPT_JNL_CENTR", "R");
  });
}

void TInterfImportTiersVELTA::EcrireColonnesCommunes(TKELTable& T, const std::vector<std::string>& C,
                                                     const std::string& Compte, const std::string& Nom) {
  // The fields written as they are: field number, TIERS column, DOSSIER column (null: not in that mode).
  struct TColonne {
    int Champ;
    const char* Tiers;
    const char* Dossier;
  };
  static constexpr TColonne Colonnes[] = {{5, "TIER_CPLT", "DOS_CPLT"},
                                          {6, "TIER_POSTAL", "DOS_POSTAL"},
                                          {7, "TIER_BUREAU", "DOS_BUREAU"},
                                          {10, nullptr, "DOS_CODE_SEL"},
                                          {12, nullptr, "DOS_OBS"},
                                          {21, "TIER_APE", "DOS_NAF"},
                                          {22, "TIER_PROFESSION", "DOS_PROFESSION"},
                                          {27, "TIER_FRP", "DOS_FRP"},
                                          {28, "TIER_TEL", "DOS_TEL"},
                                          {29, "TIER_FAX", "DOS_FAX"},
                                          {30, "TIER_CDI", "DOS_CDI"},
                                          {31, "TIER_INSEE", "DOS_INSEE"},
                                          {32, "TIER_CEE", nullptr},
                                          {39, "TIER_HAMEAU", "DOS_HAMEAU"},
                                          {40, "TIER_ADR_EMAIL", "DOS_ADR_EMAIL"},
                                          {42, nullptr, "DOS_INSP"},
                                          {43, nullptr, "DOS_REG"},
                                          {45, nullptr, "DOS_ASSOCIE"},
                                          {48, "TIER_PAYS", "DOS_PAYS"},
                                          {62, nullptr, "DOS_GRP_MERE"},
                                          {63, nullptr, "DOS_TEL2"},
                                          {65, "TIER_TITRE", "DOS_TITRE"},
                                          {66, "TIER_PRENOM", "DOS_PRENOM"},
                                          {67, nullptr, "DOS_ICS"},
                                          {71, "TIER_TYPE_REL", nullptr}};
  // Empty fields are written as well, so on an existing row an empty field 28 goes over the stored
  // telephone number. Columns that must keep their value when the file has none need their own
  // test, as further down.
  for (const TColonne& c : Colonnes) {
    const char* colonne = FDossier ? c.Dossier : c.Tiers;
    if (colonne != nullptr) Ecrire(T, colonne, C[static_cast<size_t>(c.Champ)]);
  }
  // The columns below end alike in both tables, so the prefix is enough to choose between them;
  // CPT_CODE and TIER_REGL bear the same name in both.
  const std::string prefixe = FDossier ? "DOS_" : "TIER_";
  std::string numero, voie;
  SeparerVoie(C[4], numero, voie);
  Ecrire(T, prefixe + "RS", Nom);
  Ecrire(T, prefixe + "NUM_VOIE", numero);
  Ecrire(T, prefixe + "NAT_VOIE", voie);
  // Field 20 holds both numbers in a row: "12345678900012" gives "123456789" here and "00012" for
  // the next column.
  Ecrire(T, prefixe + "SIREN", utf8::Debut(C[20], 9));
  Ecrire(T, prefixe + "NIC", utf8::Milieu(C[20], 9, 5));
  Ecrire(T, "CPT_CODE", Compte);
  // An unknown payment mode is not written, so an existing row keeps the one it has.
  if (ModeReglementValide(C[38])) Ecrire(T, "TIER_REGL", C[38]);
}

bool TInterfImportTiersVELTA::EcrireTiers(const std::vector<std::string>& C, const std::string& Compte,
                                          const std::string& Nom) {
  TKELTable& t = *TableTIERS;
  const bool trouve = t.FindKey({Variant(Compte)});
  // Bank-only mode leaves a known third party untouched, but the search has put the table on its
  // row, which the bank needs. An unknown one is still created, as a bank cannot go without its
  // owner.
  if (trouve && FBanque) return false;
  Enregistrer(t, !trouve, [&] { EcrireColonnesCommunes(t, C, Compte, Nom); });
  return !trouve;
}

bool TInterfImportTiersVELTA::EcrireDossier(const std::vector<std::string>& C, const std::string& Dossier,
                                            const std::string& Compte, const std::string& Nom, TDateTime DebutEx,
                                            TDateTime FinEx) {
  TKELTable& t = *TableDOSSIER;
  const bool trouve = t.FindKey({Variant(C[1]), Variant(Dossier)});
  if (trouve && FBanque) return false;
  std::string plan = C[23];
  // Done after the bank-only exit, so a dossier that is not rewritten gives no message. An unknown
  // plan does not refuse the line: "BIC" is stored in its place and reported.
  if (!KELBdd::ExisteValeur(BaseCommun, "PLAN_REFERENCE", "PR_CODE", plan)) {
    plan = "BIC";
    Signaler("Le plan de référence du dossier : " + C[1] + Dossier + " est incorrecte et a été remplacer par BIC");
  }
  // Looked up before the row is opened for editing; an unknown status is not written, and the row
  // keeps its own.
  const bool statutConnu = KELBdd::ExisteValeur(BaseCommun, "STATUT", "STA_CODE", C[44]);
  Enregistrer(t, !trouve, [&] {
    Ecrire(t, "CAB_CODE", C[1]);
    Ecrire(t, "DOS_CODE", Dossier);
    EcrireColonnesCommunes(t, C, Compte, Nom);
    t.FieldByName("DOS_DEB_EX0").SetAsDateTime(DebutEx);
    t.FieldByName("DOS_FIN_EX0").SetAsDateTime(FinEx);
    Ecrire(t, "PR_CODE", plan);
    // This field and the next are skipped when empty, so updating from a file without them does
    // not wipe the dossier's tax settings.
    if (!C[24].empty()) Ecrire(t, "DOS_REG_FISC", C[24]);
    if (!C[25].empty()) Ecrire(t, "DOS_IMP", C[25]);
    // Keeps the two characters after the country letters of the VAT number: "FR40123456789" gives
    // "40".
    Ecrire(t, "DOS_CEE", utf8::Milieu(C[32], 2, 2));
    // An empty currency would leave a dossier that can no longer be opened: the stored one is kept.
    if (!C[41].empty()) Ecrire(t, "DOS_MON_EX0", C[41]);
    if (statutConnu) Ecrire(t, "STA_CODE", C[44]);
    Ecrire(t, "DOS_GRP_TYPE", C[60].empty() ? "R" : C[60]);
    // A yes/no column that the file fills with "O" or "N", as the program's own exports do; other texts
    // are read as the column reads them.
    if (C[61] == "O" || C[61] == "N")
      t.FieldByName("DOS_GRP_SORTIE").SetAsBoolean(C[61] == "O");
    else
      Ecrire(t, "DOS_GRP_SORTIE", C[61]);
    // Unlike the column above, a text other than "O", the empty one included, is stored as false.
    t.FieldByName("DOS_MORALE").SetAsBoolean(C[64] == "O");
  });
  return !trouve;
}

void TInterfImportTiersVELTA::SignalerLongueursBanque(const TBanqueLigne& B, const std::string& Proprietaire) {
  // These are reports, not refusals: the bank is written all the same. The owner's label completes
  // the sentence, as in "Le code guichet de la banque du tiers : C411 est incomplet". A bank known
  // by its IBAN alone gives all three messages, its other parts being empty.
  if (utf8::Longueur(B.Etab) < 5) Signaler("Le code établissement de la banque du " + Proprietaire);
  if (utf8::Longueur(B.Guichet) < 5) Signaler("Le code guichet de la banque du " + Proprietaire);
  if (utf8::Longueur(B.Compte) < 11) Signaler("Le numéro de compte de la banque du " + Proprietaire);
}

TInterfImportTiersVELTA::TRechercheBanque TInterfImportTiersVELTA::ChercherBanque(const TBanqueLigne& B,
                                                                                  const TProprietaire& P,
                                                                                  TKELTable& Banques) {
  const auto texte = [](const std::string& v) { return Sql().Texte(v); };
  // One filled part of the account number is enough to search by all three, and the IBAN is then
  // not compared. The IBAN serves when the three are empty, which AEcrire guarantees leaves it
  // filled.
  std::string clause = !B.Etab.empty() || !B.Guichet.empty() || !B.Compte.empty()
                           ? "BQE_ETAB = " + texte(B.Etab) + " AND BQE_GUICHET = " + texte(B.Guichet) +
                                 " AND BQE_CPT = " + texte(B.Compte)
                           : "BQE_IBAN = " + texte(B.Iban);
  std::string colonnes = "BQE_CODE, BQE_LIB, BQE_DOM, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_REGL";
  if (FDossier) {
    colonnes += ", CAB_CODE, DOS_CODE";
    // The owner is part of the search, so the same account number held by two owners gives two
    // bank rows.
    clause += " AND CAB_CODE = " + texte(P.Cabinet) + " AND DOS_CODE = " + texte(P.Dossier);
  } else {
    colonnes += ", TIER_CODE";
    // Takes the owner from the current row of TableTIERS, which the caller must have placed on it.
    clause += Format(" AND TIER_CODE = %d", TableTIERS->FieldByName("TIER_CODE").AsInteger());
  }
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(FDossier ? BaseCommun : BaseDossier, "SELECT " + colonnes + " FROM BANQUE WHERE " + clause);
  if (q->Eof()) return rbAbsente;
  // On success the table stands on the bank found, ready to be edited by EcrireBanque. A row that
  // the query sees but the table cannot reach is reported apart from a missing one.
  return Banques.FindKey({Variant(q->FieldByName("BQE_CODE").AsInteger())}) ? rbTrouvee : rbInaccessible;
}

void TInterfImportTiersVELTA::EcrireBanque(const TBanqueLigne& B, bool NouveauProprietaire, const TProprietaire& P) {
  TKELTable& bq = FDossier ? *TableBANQUE_DOSSIER : *TableBANQUE_TIERS;
  bool ajout = NouveauProprietaire;
  if (!ajout) {
    const TRechercheBanque recherche = ChercherBanque(B, P, bq);
    // The bank exists, so adding it would make a second row, and it cannot be reached to be
    // edited: nothing is written.
    if (recherche == rbInaccessible) return;
    ajout = recherche == rbAbsente;
  }
  // The commons' bank code is a plain key that not every engine numbers: the import gives it.
  const int32_t codeCommun = ajout && FDossier ? ProchainCodeBanqueCommun() : 0;
  const int32_t tiers = FDossier ? 0 : TableTIERS->FieldByName("TIER_CODE").AsInteger();
  Enregistrer(bq, ajout, [&] {
    // Zero marks the cases where the code is left alone: a bank being updated, which keeps its
    // key, or one of a third party, whose key the import does not give.
    if (codeCommun != 0) bq.FieldByName("BQE_CODE").SetAsInteger(codeCommun);
    Ecrire(bq, "BQE_LIB", B.Libelle.empty() ? "Banque 1 - " + P.Compte : B.Libelle);
    Ecrire(bq, "BQE_DOM", B.Domiciliation);
    Ecrire(bq, "BQE_ETAB", B.Etab);
    Ecrire(bq, "BQE_GUICHET", B.Guichet);
    Ecrire(bq, "BQE_CPT", B.Compte);
    Ecrire(bq, "BQE_IBAN", B.Iban);
    Ecrire(bq, "BQE_SWIFT", B.Bic);
    Ecrire(bq, "BQE_NUM_VOIE", B.NumVoie);
    Ecrire(bq, "BQE_NAT_VOIE", B.NatVoie);
    Ecrire(bq, "BQE_HAMEAU", B.Hameau);
    Ecrire(bq, "BQE_CPLT", B.Complement);
    Ecrire(bq, "BQE_POSTAL", B.Postal);
    Ecrire(bq, "BQE_BUREAU", B.Bureau);
    Ecrire(bq, "BQE_RUM", B.Rum);
    // A date missing from the file arrives as 0 and is written like the rest, over the stored one
    // when the bank already existed.
    bq.FieldByName("BQE_DATE_RUM").SetAsDateTime(B.DateRum);
    bq.FieldByName("BQE_DATE_FRST").SetAsDateTime(B.DateFrst);
    if (FDossier) {
      Ecrire(bq, "CAB_CODE", P.Cabinet);
      Ecrire(bq, "DOS_CODE", P.Dossier);
      Ecrire(bq, "JNL_CODE", B.Journal);
      Ecrire(bq, "BQE_EMETTEUR", B.Emetteur);
    } else {
      bq.FieldByName("TIER_CODE").SetAsInteger(tiers);
    }
  });
  // The code is read after the post: for a third party's new bank the import has not chosen it, so
  // it is not known before.
  DefinirBanqueParDefaut(P, bq.FieldByName("BQE_CODE").AsInteger());
}

void TInterfImportTiersVELTA::DefinirBanqueParDefaut(const TProprietaire& P, int32_t CodeBanque) {
  TKELTable& t = FDossier ? *TableDOSSIER : *TableTIERS;
  const bool trouve = FDossier ? t.FindKey({Variant(P.Cabinet), Variant(P.Dossier)}) : t.FindKey({Variant(P.Compte)});
  // A BQE_CODE of 0 means that the owner has no default bank. The first bank written for it
  // therefore becomes the default, and the ones after it do not replace it.
  if (!trouve || t.FieldByName("BQE_CODE").AsInteger() != 0) return;
  Enregistrer(t, false, [&] { t.FieldByName("BQE_CODE").SetAsInteger(CodeBanque); });
}

int32_t TInterfImportTiersVELTA::ProchainCodeBanqueCommun() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseCommun, "SELECT MAX(BQE_CODE) FROM BANQUE");
  // An empty table gives a null maximum and so the code 1; a maximum of 41 gives 42. The
  // parentheses keep the + 1 on both branches.
  return (q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger()) + 1;
}

// ---- The window's import -------------------------------------------------------------------------------------

namespace {

constexpr const char* CleRegistre = "Software\\VELTA-ROMIS\\Import\\ImportTiersVELTA";
constexpr const char* ValeurRegistre = "Tiers";

}  // namespace

void ImporterTiers(const std::string& Fichier, bool MAJDossier, bool MAJBanque, bool CreerComptes,
                   TFormIntErreurs& FormIntErreurs) {
  {
    // The block ends the life of the import before the error list is shown. The list belongs to
    // the caller's window and so outlives the import that filled it.
    TInterfImportTiersVELTA importation;
    importation.SetRAZ(false);
    importation.SetErreurs(&FormIntErreurs.Liste());
    importation.SetFichier(Fichier);
    importation.SetDossier(MAJDossier);
    importation.SetBanque(MAJBanque);
    importation.SetCreerComptes(CreerComptes);
    importation.Executer();
  }
  if (!FormIntErreurs.Liste().EstVide()) {
    FormIntErreurs.AfficherModal();
  }
}

TFormImportationTiersVELTA::TFormImportationTiersVELTA() {
  std::string chemin = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, ValeurRegistre);
  // The desktop folder, ended by the system's separator so that the file chooser opens in it.
  if (chemin.empty()) chemin = (std::filesystem::path(KELChemin::CheminBureau()) / "").string();
  // Goes through the setter rather than the field, so that the state of the OK button is worked
  // out for the first path too.
  SetEditChoixTiers(chemin);
}

TFormImportationTiersVELTA::~TFormImportationTiersVELTA() {
  // An exception leaving a destructor would end the program, so a registry failure is logged
  // instead. The path is saved whether or not an import was run.
  try {
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistre, ValeurRegistre, FEditChoixTiers);
  } catch (const std::exception& e) {
    KELLog::Signaler(Format("TFormImportationTiersVELTA : %s", e.what()));
  }
}

void TFormImportationTiersVELTA::SetEditChoixTiers(const std::string& Valeur) {
  FEditChoixTiers = Valeur;
  FBitBtnOkActif = KELFichier::Existe(Valeur);
}

void TFormImportationTiersVELTA::FormShow() {
  CheckBoxMAJDossier = FMAJDossier;
  // When the window was opened for dossiers, the box starts ticked and is locked; otherwise it can
  // be ticked by a user who holds the TDOS right, the one that AvantImportation checks again.
  FCheckBoxMAJDossierActif = !FMAJDossier && AutoriserFonction("TDOS");
  CheckBoxMAJBanque = false;
}

int TFormImportationTiersVELTA::BitBtnOkClick() {
  // Declining the confirmation returns mrNone before anything is read or written; updating third
  // parties asks nothing.
  if (CheckBoxMAJDossier && KelMessageDlg::Afficher(MessageConfirmation, mtWarning, mbOKCancel) != mrOk) return mrNone;
  // The window asks for accounts to be created, so a main line without an account number is
  // refused. Such errors show in the list, and the result is mrOk all the same.
  ImporterTiers(FEditChoixTiers, CheckBoxMAJDossier, CheckBoxMAJBanque, true, FFormIntErreurs);
  return mrOk;
}

}  // namespace kel
